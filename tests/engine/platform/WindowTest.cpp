/*
 * Checks both kinds of window through the one engine::Window interface. The headless one is fed by
 * PushEvent and Resize and hands the events back from PollEvents. The SDL one is opened for real,
 * drawn to with OpenGL, and driven by events pushed into SDL's own queue or by virtual game
 * controllers, so that the translation into PlatformEvent is what gets compared. SDL's queue is
 * shared by the whole process, which is why tests drain it before they push their own events.
 */
#include "engine/platform/Log.h"
#include "engine/platform/Window.h"
#include "tests/support/RequireGl.h"

#include <gtest/gtest.h>
#include <SDL.h>
#include <GL/gl.h>

#include <array>

namespace {

using engine::PlatformEvent;
using T = engine::PlatformEventType;

TEST(HeadlessWindow, HandsOverPushedEventsOnceInOrder) {
    auto w = engine::CreateHeadlessWindow(540, 960);
    EXPECT_FALSE(w->hasGL());
    EXPECT_EQ(w->drawableSize(), glm::ivec2(540, 960));
    w->PushEvent(PlatformEvent::Pointer(T::PointerDown, 0, {10, 20}));
    w->PushEvent(PlatformEvent::Pointer(T::PointerMove, 0, {30, 20}));
    // Resize queues its own Resized event between the pushed ones, so it keeps its place in the
    // order, and it changes windowSize too.
    w->Resize({1080, 1920});
    w->PushEvent(PlatformEvent::Of(T::FocusLost));

    // The Quit put in beforehand stays at index 0, so four queued events make five and the checks
    // start at index 1.
    std::vector<PlatformEvent> out{PlatformEvent::Of(T::Quit)};  // polling appends
    w->PollEvents(out);
    ASSERT_EQ(out.size(), 5u);
    EXPECT_EQ(out[1].type, T::PointerDown);
    EXPECT_EQ(out[2].position, glm::vec2(30, 20));
    EXPECT_EQ(out[3].type, T::Resized);
    EXPECT_EQ(out[3].size, glm::ivec2(1080, 1920));
    EXPECT_EQ(out[4].type, T::FocusLost);
    EXPECT_EQ(w->windowSize(), glm::ivec2(1080, 1920));

    out.clear();
    w->PollEvents(out);
    EXPECT_TRUE(out.empty());
}

// Opens a fresh 64x96 SDL window for each test. The small, uneven size makes a mix-up of width and
// height show in the expected positions.
class SdlWindowTest : public testing::Test {
protected:
    void SetUp() override {
        // Holds the log while the window opens, so the lines written on the way can be kept apart
        // from the test's output.
        engine::Log::Capture quiet;
        engine::WindowOptions o;
        o.width = 64;
        o.height = 96;
        std::string error;
        window = engine::CreateSdlWindow(o, &error);
        // A machine where SDL cannot start video is handled by GV_NO_GL. Another reason for having
        // no window fails the assertion below.
        if (!window && error.find("SDL cannot start video") != std::string::npos) GV_NO_GL(error);
        ASSERT_TRUE(window) << error;
    }

    // Polls once and keeps pointer events and Quit. Window events such as focus or exposure depend
    // on the desktop and would upset a comparison by index.
    std::vector<PlatformEvent> Pointers() {
        std::vector<PlatformEvent> all, out;
        window->PollEvents(all);
        for (const PlatformEvent& e : all)
            if (e.type == T::PointerDown || e.type == T::PointerMove || e.type == T::PointerUp || e.type == T::Quit)
                out.push_back(e);
        return out;
    }

    std::unique_ptr<engine::Window> window;
};

TEST_F(SdlWindowTest, OpensAGl33ContextThatDrawsAndSwaps) {
    ASSERT_TRUE(window->hasGL());
    const engine::GlInfo gl = window->glInfo();
    // Folds the version into one number, so 3.3 becomes 33 and ES 3.0 becomes 30, the least that
    // each kind of context may offer.
    EXPECT_GE(gl.major * 10 + gl.minor, gl.es ? 30 : 33) << gl.version;
    EXPECT_EQ(window->drawableSize(), glm::ivec2(64, 96));

    glViewport(0, 0, 64, 96);
    glClearColor(1.0f, 0.5f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    std::array<unsigned char, 4> px{};
    // Read before the swap, since the contents of the back buffer are undefined after it.
    glReadPixels(32, 48, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(px[0], 255);
    // 0.5 * 255 is 127.5, which a driver may round to 127 or 128, hence the tolerance of 1.
    EXPECT_NEAR(px[1], 128, 1);
    EXPECT_EQ(px[2], 0);
    window->SwapBuffers();
}

TEST(SdlWindowFallback, TakesOpenGlEs3WhenCoreIsRefused) {
    // Mesa's override caps desktop GL at 3.1, so the 3.3 core request fails.
    setenv("MESA_GL_VERSION_OVERRIDE", "3.1", 1);
    engine::Log::Capture log;
    engine::WindowOptions o;
    o.width = 32;
    o.height = 32;
    std::string error;
    auto window = engine::CreateSdlWindow(o, &error);
    // Cleared before the first check that can leave the test, or the cap would stay in force for
    // windows opened later in this process.
    unsetenv("MESA_GL_VERSION_OVERRIDE");
    if (!window && error.find("SDL cannot start video") != std::string::npos) GV_NO_GL(error);
    ASSERT_TRUE(window) << error;
    const engine::GlInfo gl = window->glInfo();
    // Drivers other than Mesa ignore the override and hand out a core context, so the fallback is
    // not reached there and there is nothing to check.
    if (gl.renderer.find("llvmpipe") == std::string::npos && !gl.es) GTEST_SKIP() << "not Mesa: " << gl.renderer;
    EXPECT_TRUE(gl.es) << gl.version;
    EXPECT_GE(gl.major * 10 + gl.minor, 30) << gl.version;
    EXPECT_TRUE(log.Contains("OpenGL ES 3.0"));
}

TEST_F(SdlWindowTest, TranslatesMouseAndTouchIntoPointers) {
    // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
    // number on error, so 1 is the one good answer.
    auto push = [](SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); };
    // SDL gives finger positions as fractions of the window, while mouse positions come in window
    // units. In the 64x96 window a finger at (0.5, 0.25) must come out at (32, 24).
    auto finger = [&](Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        push(e);
    };
    auto mouse = [&](Uint32 type, Uint32 which, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        push(e);
    };
    Pointers();  // whatever the window announced on opening

    // Pointer ids are small numbers given out on touch down: 1234 gets 1 and 99 gets 2. Lifting
    // 1234 frees 1, which 555 then takes while 2 is still held. The mouse is 0.
    finger(SDL_FINGERDOWN, 1234, 0.5f, 0.25f);
    finger(SDL_FINGERDOWN, 99, 0.0f, 1.0f);
    finger(SDL_FINGERMOTION, 1234, 0.75f, 0.25f);
    finger(SDL_FINGERUP, 1234, 0.75f, 0.25f);
    finger(SDL_FINGERDOWN, 555, 0.25f, 0.5f);  // takes the free id 1 again
    finger(SDL_FINGERMOTION, 777, 0.1f, 0.1f); // never went down here: dropped
    mouse(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, 5, 5);  // a touch echoed as a mouse: dropped
    mouse(SDL_MOUSEBUTTONDOWN, 0, 10, 20);
    mouse(SDL_MOUSEBUTTONUP, 0, 11, 21);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);

    // Ten events go in and eight come out, in the order pushed: the motion of finger 777 and the
    // mouse echo of a touch are missing.
    const struct {
        T type;
        int id;
        glm::vec2 pos;
    } expected[] = {
        {T::PointerDown, 1, {32, 24}}, {T::PointerDown, 2, {0, 96}},  {T::PointerMove, 1, {48, 24}},
        {T::PointerUp, 1, {48, 24}},   {T::PointerDown, 1, {16, 48}}, {T::PointerDown, 0, {10, 20}},
        {T::PointerUp, 0, {11, 21}},   {T::Quit, 0, {0, 0}},
    };
    const std::vector<PlatformEvent> got = Pointers();
    // Stops the test on a wrong count, because the loop below indexes both lists by the same
    // number.
    ASSERT_EQ(got.size(), std::size(expected));
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].type, expected[i].type) << i;
        EXPECT_EQ(got[i].pointerId, expected[i].id) << i;
        EXPECT_EQ(got[i].position, expected[i].pos) << i;
    }
}

}  // namespace

namespace {

TEST_F(SdlWindowTest, F11AndAltEnterToggleDesktopFullscreenAndThePlaceKeepsTheWindowedSize) {
    auto key = [](SDL_Keycode k, Uint16 mod, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = k;
        e.key.keysym.mod = mod;
        e.key.repeat = repeat;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    };
    std::vector<PlatformEvent> events;
    window->PollEvents(events);
    ASSERT_FALSE(window->fullscreen());
    // The rows build on each other: each press starts from the state the row before left, so
    // reordering them changes what fullscreenAfter must be.
    const struct {
        SDL_Keycode key;
        Uint16 mod;
        Uint8 repeat;
        bool fullscreenAfter;
    } presses[] = {
        {SDLK_F11, KMOD_NONE, 0, true},
        {SDLK_F11, KMOD_NONE, 1, true},  // a held key toggles once
        {SDLK_RETURN, KMOD_LALT, 0, false},
        {SDLK_RETURN, KMOD_NONE, 0, false},  // Enter alone is no toggle
        {SDLK_KP_ENTER, KMOD_RALT, 0, true},
        {SDLK_F11, KMOD_NONE, 0, false},
    };
    for (const auto& p : presses) {
        key(p.key, p.mod, p.repeat);
        window->PollEvents(events);
        EXPECT_EQ(window->fullscreen(), p.fullscreenAfter) << SDL_GetKeyName(p.key) << " mod " << p.mod;
        const auto place = window->place();
        ASSERT_TRUE(place);
        EXPECT_EQ(place->fullscreen, p.fullscreenAfter);
        // Must hold in fullscreen too, where the real size is the desktop's. Otherwise the next
        // start would open a window as large as the screen.
        EXPECT_EQ(place->size, glm::ivec2(64, 96)) << "the windowed size, for the next start";
    }
}

}  // namespace

namespace {

// A virtual game controller (SDL's, no hardware) and the keyboard, as the window hands them on.
std::vector<PlatformEvent> Controls(engine::Window& w) {
    std::vector<PlatformEvent> all, out;
    // Polls more than once because handling one event can cause others: opening a pad that was
    // just announced may bring events that a later poll picks up.
    for (int i = 0; i < 3; ++i) w.PollEvents(all);
    for (const PlatformEvent& e : all)
        if (e.type == T::ControlDown || e.type == T::ControlUp || e.type == T::ControlAxis || e.type == T::PadRemoved)
            out.push_back(e);
    return out;
}

// Returns SDL's device index, or a negative number on failure. The index is not the instance id
// that events carry, so callers convert it.
int AttachPad(const char* name) {
    SDL_VirtualJoystickDesc d{};
    d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    d.naxes = SDL_CONTROLLER_AXIS_MAX;
    d.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    d.name = name;
    return SDL_JoystickAttachVirtualEx(&d);
}

TEST_F(SdlWindowTest, PadsPluggedInWhilePlayingAreHeardAndUnpluggingOneLetsItGo) {
    const int first = AttachPad("virtual pad 1");
    const int second = AttachPad("virtual pad 2");
    ASSERT_GE(first, 0) << SDL_GetError();
    ASSERT_GE(second, 0) << SDL_GetError();
    Controls(*window);  // the window opens them as they come
    // SDL finds a joystick by instance id just when it has been opened. Nothing here opens one, so
    // a non-null result shows that the window did.
    SDL_Joystick* a = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(first));
    SDL_Joystick* b = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(second));
    ASSERT_TRUE(a && b) << "both opened by the window";
    // The new state becomes an event when SDL next updates its joysticks, which the polls in
    // Controls bring about.
    SDL_JoystickSetVirtualButton(a, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualAxis(b, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    std::vector<PlatformEvent> got = Controls(*window);
    // Returns the first event of that control from the latest poll. A missing one is recorded as a
    // failure and an empty event stands in, so the remaining checks still run.
    auto of = [&](const char* control) {
        for (const PlatformEvent& e : got)
            if (e.control == control) return e;
        ADD_FAILURE() << "no " << control;
        return PlatformEvent{};
    };
    const PlatformEvent press = of("pad:a"), stick = of("pad:leftx");
    EXPECT_EQ(press.type, T::ControlDown);
    EXPECT_EQ(stick.type, T::ControlAxis);
    EXPECT_FLOAT_EQ(stick.value, 1.f);
    EXPECT_NE(press.device, stick.device) << "each pad its own number";
    EXPECT_NE(press.device, 0) << "0 is the keyboard";

    SDL_JoystickDetachVirtual(first);
    got = Controls(*window);
    ASSERT_FALSE(got.empty());
    // Looks at the last event, since the button held on this pad may be released first. The
    // removal has to come after that.
    EXPECT_EQ(got.back().type, T::PadRemoved);
    EXPECT_EQ(got.back().device, press.device);
    SDL_JoystickDetachVirtual(second);
}

}  // namespace

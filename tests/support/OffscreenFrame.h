#pragma once
// One offscreen 540 x 960 window and GL renderer shared by a test suite, and the frame just drawn
// read back for checks at its pixels. With GV_LOOK_SHOTS set to a folder, every grabbed frame is
// also written there as a PNG (the pictures in docs/ come from there).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Input.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "tests/support/RequireGl.h"

namespace gvtest {

class OffscreenFrame : public ::testing::Test {
protected:
    static constexpr int kW = 540, kH = 960;

    static void SetUpTestSuite() {
        engine::WindowOptions o;
        o.width = kW;
        o.height = kH;
        o.vsync = false;
        o.highDpi = false;
        std::string error;
        window = engine::CreateSdlWindow(o, &error).release();
        if (window) gl = engine::CreateGlRenderer(&error).release();
        if (!gl) whyNoGl = error;
    }
    static void TearDownTestSuite() {
        delete gl;
        delete window;
        gl = nullptr;
        window = nullptr;
    }
    void SetUp() override {
        if (!gl) GV_NO_GL("no offscreen GL context: " << whyNoGl);
        const glm::ivec2 d = window->drawableSize();
        engine::Screen::Set(d.x, d.y);
    }
    // The UI's reference size again, for the suites that follow in the same process.
    void TearDown() override { engine::Screen::Set(1080, 1920); }

    // The frame just drawn, kept and (when asked for) written under the given name.
    void Grab(const std::string& name) {
        ASSERT_TRUE(gl->ReadPixels(pixels, width, height));
        window->SwapBuffers();
        if (const char* dir = std::getenv("GV_LOOK_SHOTS")) {
            std::filesystem::create_directories(dir);
            engine::WritePng(std::filesystem::path(dir) / (name + ".png"), width, height, pixels);
        }
    }

    // The colour of a pixel of the frame (x, y from the top left).
    glm::vec3 Pixel(int x, int y) const {
        const std::uint8_t* p = &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
        return glm::vec3(p[0], p[1], p[2]) / 255.f;
    }
    // The colour at a point given in the UI's reference units (1080 x 1920, from the top left).
    glm::vec3 At(float refX, float refYFromTop) const {
        return Pixel(static_cast<int>(refX * static_cast<float>(width) / 1080.f),
                     static_cast<int>(refYFromTop * static_cast<float>(height) / 1920.f));
    }
    // Whether p shows colour c under some light: the same hue at a brightness between a third
    // and one and a half of it.
    static bool Lit(glm::vec3 p, glm::vec3 c) {
        const float k = glm::dot(p, c) / glm::dot(c, c);
        return k > 0.33f && k < 1.5f && glm::length(p - k * c) < 0.08f;
    }
    // Pixels in a box around a point (reference units, every second unit) that show colour c
    // under some light.
    int Showing(glm::vec3 c, float refX, float refYFromTop, float half) const {
        int n = 0;
        for (float y = refYFromTop - half; y <= refYFromTop + half; y += 2)
            for (float x = refX - half; x <= refX + half; x += 2) n += Lit(At(x, y), c) ? 1 : 0;
        return n;
    }
    // Pixels within tolerance of a colour in a box around a point, in reference units.
    int Count(float refX, float refYFromTop, float half, glm::vec3 want, float tolerance = 0.15f) const {
        int n = 0;
        for (float y = refYFromTop - half; y <= refYFromTop + half; y += 2)
            for (float x = refX - half; x <= refX + half; x += 2)
                if (glm::length(At(x, y) - want) < tolerance) ++n;
        return n;
    }
    void ExpectNear(glm::vec3 got, glm::vec3 want, const char* what, float tolerance = 0.12f) const {
        EXPECT_LT(glm::length(got - want), tolerance)
            << what << ": got " << got.r << ", " << got.g << ", " << got.b;
    }

    static inline engine::Window* window = nullptr;
    static inline engine::Renderer* gl = nullptr;
    static inline std::string whyNoGl;
    std::vector<std::uint8_t> pixels;
    int width = 0, height = 0;
};

}  // namespace gvtest

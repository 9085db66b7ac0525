#pragma once
// Timed sequences as C++20 coroutines. A sequence runs to its first wait when started; the
// scheduler polls each wait kind at its place in the frame.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

enum class WaitKind { None, Scaled, Realtime, NextFrame, FixedStep, Until };

class Coroutine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double wakeAt = 0;       // Scaled / Realtime
        int awaitFrame = 0;      // frame in which the wait began
        std::function<bool()> until;

        Coroutine get_return_object() {
            return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Coroutine() = default;
    explicit Coroutine(Handle h) : h_(h) {}
    Coroutine(Coroutine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Coroutine& operator=(Coroutine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Coroutine(const Coroutine&) = delete;
    ~Coroutine() {
        if (h_) h_.destroy();
    }
    Handle release() { return std::exchange(h_, {}); }
    explicit operator bool() const { return static_cast<bool>(h_); }

private:
    Handle h_;
};

// Identifies a started sequence; stays set after the sequence ends (stopping it is then a no-op).
struct CoroutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    void reset() { id = 0; }
    bool operator==(const CoroutineHandle&) const = default;
};

namespace detail {
double NowScaled();
double NowRealtime();
int NowFrame();

struct WaitAwaiter {
    WaitKind kind;
    double seconds = 0;
    std::function<bool()> until;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) {
        auto& p = h.promise();
        p.wait = kind;
        p.awaitFrame = NowFrame();
        if (kind == WaitKind::Scaled) p.wakeAt = NowScaled() + seconds;
        if (kind == WaitKind::Realtime) p.wakeAt = NowRealtime() + seconds;
        p.until = std::move(until);
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Game time: stands still while the time scale is 0. Always lasts at least one frame.
inline detail::WaitAwaiter Wait(float seconds) { return {WaitKind::Scaled, seconds, {}}; }
// Real time: runs on while the game is paused.
inline detail::WaitAwaiter WaitRealtime(float seconds) { return {WaitKind::Realtime, seconds, {}}; }
// Resumes in the next frame, after Update and before LateUpdate.
inline detail::WaitAwaiter NextFrame() { return {WaitKind::NextFrame, 0, {}}; }
// Resumes after the next physics step and its contact events.
inline detail::WaitAwaiter NextFixedStep() { return {WaitKind::FixedStep, 0, {}}; }
// Checked once a frame; resumes in the first frame (after this one) where pred() holds.
inline detail::WaitAwaiter WaitUntil(std::function<bool()> pred) {
    return {WaitKind::Until, 0, std::move(pred)};
}

}  // namespace engine

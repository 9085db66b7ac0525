#include "game/play/RunLog.h"

#include "engine/core/Engine.h"

namespace gulliver {

namespace {
RunLog::Sink& CurrentSink() {
    static RunLog::Sink sink;
    return sink;
}
}  // namespace

void RunLog::SetSink(Sink sink) { CurrentSink() = std::move(sink); }

void RunLog::Emit(std::string_view what) {
    auto& sink = CurrentSink();
    if (!sink) return;
    auto* e = engine::Engine::CurrentOrNull();
    sink(e ? e->time() : 0.0, what);
}

}  // namespace gulliver

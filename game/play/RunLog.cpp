/*
 * Passes each emitted event, stamped with game time, first to the single sink and then to the
 * listeners in the order they were added. Both live in function-local statics, so they are built
 * at first use and shared by the whole process.
 */
#include "game/play/RunLog.h"

#include <utility>
#include <vector>

#include "engine/core/Engine.h"

namespace gulliver {

namespace {
RunLog::Sink& CurrentSink() {
    static RunLog::Sink sink;
    return sink;
}
struct Listeners {
    std::vector<std::pair<int, RunLog::Sink>> list;
    int nextId = 1;
};
Listeners& CurrentListeners() {
    static Listeners listeners;
    return listeners;
}
}  // namespace

void RunLog::SetSink(Sink sink) { CurrentSink() = std::move(sink); }

int RunLog::AddListener(Sink listener) {
    Listeners& l = CurrentListeners();
    l.list.emplace_back(l.nextId, std::move(listener));
    // IDs count up and are not reused, so an old ID can't remove a newer listener.
    return l.nextId++;
}

void RunLog::RemoveListener(int id) {
    std::erase_if(CurrentListeners().list, [id](const auto& entry) { return entry.first == id; });
}

void RunLog::Emit(std::string_view what) {
    auto& sink = CurrentSink();
    const auto& listeners = CurrentListeners().list;
    if (!sink && listeners.empty()) return;
    auto* e = engine::Engine::CurrentOrNull();
    // Events emitted with no engine running are stamped 0.
    const double t = e ? e->time() : 0.0;
    if (sink) sink(t, what);
    // A copy: a listener may add or remove listeners while it hears.
    const auto heard = listeners;
    for (const auto& [id, listener] : heard)
        if (listener) listener(t, what);
}

}  // namespace gulliver

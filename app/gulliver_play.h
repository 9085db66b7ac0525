#pragma once
// The command line's hold on the play scene: the level to start and a scripted size schedule.
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Engine;
class PrefsStore;
}  // namespace engine

namespace gulliver {

using FrameHook = std::function<void(engine::Engine&)>;

// The sizes of --size, applied to the play scene's slider when their game time comes (before
// each frame); the reason when the schedule or the character tuning cannot be read.
std::optional<std::string> ScriptSizes(const std::string& schedule, FrameHook* beforeFrame);

// A store for a run of --level N: the player's record copied into memory with that level, so
// the run plays it and the saved progress stays as it was.
std::unique_ptr<engine::PrefsStore> StoreForLevel(const engine::PrefsStore& saved, int level);

// Writes the live progress record to the bound store, when one was loaded this run (a record
// never read is not written over the player's).
void SaveRecord();

}  // namespace gulliver

#pragma once
// The command line's hold on the play scene: the level to start and a scripted session.
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Engine;
class PrefsStore;
}  // namespace engine

namespace gulliver {

class SessionPlayer;
struct GameOptions;

// The session of --size, --drag, --tap, --solution and --levels, or none when the command line
// scripts nothing; the reason when a list, the solutions or the character tuning cannot be read.
std::optional<std::string> ScriptSession(const GameOptions& options, std::unique_ptr<SessionPlayer>* session);

// A store for a run of --level N: the player's record copied into memory with that level, so
// the run plays it and the saved progress stays as it was.
std::unique_ptr<engine::PrefsStore> StoreForLevel(const engine::PrefsStore& saved, int level);

// Writes the live progress record to the bound store, when one was loaded this run (a record
// never read is not written over the player's).
void SaveRecord();

}  // namespace gulliver

#pragma once
// Spy components that append what the engine calls on them to a shared log.
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace testing_support {

struct SpyLog {
    std::vector<std::string> lines;
    void Add(const std::string& s) { lines.push_back(s); }
    void Clear() { lines.clear(); }
};

class Spy : public engine::Component {
public:
    SpyLog* log = nullptr;
    std::string id;
    bool logFrames = false;  // per-frame hooks are noisy; on only where a test wants them

    void Awake() override { Add("Awake"); }
    void OnEnable() override { Add("OnEnable"); }
    void Start() override { Add("Start"); }
    void FixedUpdate() override { if (logFrames) Add("FixedUpdate"); }
    void Update() override { if (logFrames) Add("Update"); }
    void LateUpdate() override { if (logFrames) Add("LateUpdate"); }
    void OnDisable() override { Add("OnDisable"); }
    void OnDestroy() override { Add("OnDestroy"); }

private:
    void Add(const char* what) {
        if (log) log->Add(id + ":" + what);
    }
};

inline Spy* AddSpy(engine::GameObject* go, SpyLog& log, std::string id, bool frames = false) {
    engine::BuildScope scope;  // the fields are set before Awake, as a scene builder would
    auto* s = go->AddComponent<Spy>();
    s->log = &log;
    s->id = std::move(id);
    s->logFrames = frames;
    return s;
}

}  // namespace testing_support

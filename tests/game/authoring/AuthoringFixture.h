#pragma once
// The authoring scene loaded headless on a fresh data folder, and presses of its buttons through
// the UI's own pointer routing, at the centre of each button.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/host/Host.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/PrefsStore.h"
#include "engine/platform/TempDir.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/authoring/AuthoringSession.h"
#include "game/authoring/BtnStatus.h"
#include "game/play/LevelOverride.h"
#include "game/scenes/Scenes.h"
#include "game/scenes/authoring/AuthoringScene.h"
#include "game/widgets/JustButton.h"

namespace gulliver::testing {

class AuthoringHarness {
public:
    AuthoringHarness() {
        engine::Prefs::Bind(store_.get());
        AuthoringSession::dataDir = data_.path();
        AuthoringSession::tab = 0;
        BtnStatus::sttBtn = 0;
    }
    ~AuthoringHarness() {
        host_.reset();
        AuthoringSession::dataDir.clear();
        AuthoringSession::editFile.clear();
        AuthoringSession::tab = 0;
        LevelOverride::Clear();
        BtnStatus::sttBtn = 0;
        engine::Prefs::Bind(nullptr);
    }

    engine::Engine& Load() {
        host_ = std::make_unique<engine::Host>();
        RegisterScenes(host_->engine());
        host_->engine().LoadSceneNow(kAuthoringScene);
        Frame();
        return host_->engine();
    }
    void Frame() { host_->engine().Step(1.0 / 60); }
    void Unload() {
        host_.reset();
        LevelOverride::Clear();
    }

    // The active object of that name, or null.
    engine::GameObject* Object(const std::string& name) const { return host_->engine().Find(name); }
    JustButton* Button(const std::string& name) const {
        engine::GameObject* go = Object(name);
        return go ? go->GetComponent<JustButton>() : nullptr;
    }
    // A press and release at the centre of the named button, then a frame; false when absent.
    bool Tap(const std::string& name) {
        JustButton* b = Button(name);
        if (!b) return false;
        const glm::vec2 at = b->rectTransform()->screenRect().center();
        host_->engine().PushInput({engine::PointerEvent::Type::Down, 1, at});
        host_->engine().PushInput({engine::PointerEvent::Type::Up, 1, at});
        Frame();
        return true;
    }
    // Typing (or a paste), a key, the wheel, then a frame.
    void Type(const std::string& text) {
        host_->engine().PushText(text);
        Frame();
    }
    void Key(engine::Key k, bool ctrl = false, bool shift = false) {
        host_->engine().PushKey({k, ctrl, shift});
        Frame();
    }
    void Wheel(float steps) {
        host_->engine().PushWheel(steps);
        Frame();
    }
    // A press at `from`, moved to `to` over `steps` frames, released there.
    void Drag(glm::vec2 from, glm::vec2 to, int steps) {
        host_->engine().PushInput({engine::PointerEvent::Type::Down, 1, from});
        Frame();
        for (int i = 1; i <= steps; ++i) {
            host_->engine().PushInput({engine::PointerEvent::Type::Move, 1, from + (to - from) * (float(i) / float(steps))});
            Frame();
        }
        host_->engine().PushInput({engine::PointerEvent::Type::Up, 1, to});
        Frame();
    }
    // The text of the named label; empty when there is none.
    std::string TextOf(const std::string& name) const {
        engine::GameObject* go = Object(name);
        const engine::Text* t = go ? go->GetComponent<engine::Text>() : nullptr;
        return t ? t->text : std::string();
    }
    // The message box's text as one line (it is broken to fit the box).
    std::string Message() const {
        std::string m = TextOf("txtMessage");
        std::replace(m.begin(), m.end(), '\n', ' ');
        return m;
    }

    const std::filesystem::path& dataDir() const { return data_.path(); }
    engine::Engine& engine() { return host_->engine(); }

private:
    engine::TempDir data_{"gulliver-authoring"};
    std::unique_ptr<engine::PrefsStore> store_ = engine::PrefsStore::InMemory();
    std::unique_ptr<engine::Host> host_;
};

}  // namespace gulliver::testing

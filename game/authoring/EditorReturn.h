#pragma once
// The way back from a play of the edited level: a button over the play scene that opens the
// editor again. It lasts through the play scene's reloads (a win's next level and a replay play
// the edited level again, as the same level number) and goes when the editor opens.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gulliver {

class JustButton;

class EditorReturn final : public engine::Component {
public:
    engine::Ref<JustButton> btnEditor;
    int playLevel = 2;  // the level number each play of it runs as

    void Start() override;
};

// Shows the button (made once, by `build`) for a play of the edited level as level `playLevel`.
void BeginEditorPlay(int playLevel, const std::function<EditorReturn*()>& build);

}  // namespace gulliver

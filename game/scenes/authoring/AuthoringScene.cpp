#include "game/scenes/authoring/AuthoringScene.h"

#include "game/play/Controls.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/authoring/AuthoringKit.h"
#include "game/authoring/EditorReturn.h"
#include "game/levels/LevelFile.h"
#include "game/scenes/authoring/EditorBuilder.h"
#include "game/scenes/authoring/ToolBuilder.h"
#include "game/widgets/BannerFit.h"

namespace gulliver {

namespace {

void BuildAuthoring(engine::Scene&) {
    ApplyInputMap();  // the keys and pads of assets/input.json
    // Back from a play of the edited level: its way back is done.
    if (EditorReturn* back = engine::FindObjectOfType<EditorReturn>(true)) engine::Destroy(&back->gameObject());
    engine::RenderSettings::fog = false;
    engine::RectTransform* canvasRect = engine::NewUiObject("Canvas");
    canvasRect->gameObject().AddComponent<engine::Canvas>();
    const PanelLayout screen = authoring::Layout("screen");
    screen.Image("background", &canvasRect->transform());
    // Everything else in the area above the banner (shown since a PLAY of the edited level).
    engine::RectTransform* above = engine::NewUiObject("Screen", &canvasRect->transform());
    above->gameObject().AddComponent<BannerFit>();
    engine::Transform* root = &above->transform();

    screen.Label("title", root);
    engine::Text* fileLabel = screen.Label("txtFile", root);
    fileLabel->alignment = engine::TextAnchor::MiddleRight;
    engine::Transform* box = &screen.Rounded("messageBox", root)->transform();
    engine::Text* message = screen.Label("txtMessage", box);
    message->alignment = engine::TextAnchor::UpperLeft;

    const AuthoringTool tool = BuildAuthoringTool(root, message, kLevelFileCount);
    BuildLevelEditor(root, fileLabel, tool.palette, tool.levels, tool.marks);
}

}  // namespace

int RegisterAuthoringScene() { return engine::SceneManager::Register(kAuthoringScene, BuildAuthoring); }

}  // namespace gulliver

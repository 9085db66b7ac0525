#include "game/scenes/gameplay/HudBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/data/Tuning.h"
#include "game/kit/PanelLayout.h"
#include "game/kit/PopupPictures.h"
#include "game/kit/WidgetKit.h"
#include "game/play/TouchController.h"
#include "game/scenes/characters/CharacterTemplates.h"
#include "game/screens/TutControl.h"

namespace gulliver {

namespace {

using engine::Sprites::Circle;
using engine::Sprites::Icon;

void BuildTouchArea(engine::Transform* root, Hud& hud) {
    const PanelLayout L("touchArea");
    engine::Image* area = L.Image("touchArea", root, true);
    hud.touch = area->gameObject().AddComponent<TouchController>();
    // The finger's place, without a picture: a square drawn there lay over the runner while a
    // drag was held on it.
    hud.touch->rectBG = L.Rect("rectBG", &area->transform());
}

void BuildSlider(engine::Transform* root, const CharacterTuning& ct, Hud& hud) {
    const PanelLayout L("slider");
    // The slider only shows the size: a press on it must reach the drag area underneath.
    engine::Transform* bar = &L.Rounded("slider", root)->transform();
    engine::Image* fill = L.Rounded("fill", bar);
    // Small and big runner marks at the two ends say which way grows: a white dot on a dark
    // disc reads on the pale road of every theme and on anything darker.
    L.Sprite("smallDot", &L.Sprite("small", bar, Circle(64))->transform(), Circle(64));
    L.Sprite("bigDot", &L.Sprite("big", bar, Circle(96))->transform(), Circle(96));
    engine::Image* handle = L.Sprite("handle", bar, Circle(128));
    L.Sprite("knob", &handle->transform(), Circle(128));
    hud.slider = bar->gameObject().AddComponent<engine::Slider>();
    hud.slider->fillRect = kit::RectOf(*fill);
    hud.slider->handleRect = kit::RectOf(*handle);
    hud.slider->minValue(Tuning::Float("play.slider.minValue"));
    hud.slider->maxValue(Tuning::Float("play.slider.maxValue"));
    hud.slider->SetValueWithoutNotify(SliderValueForSize(ct, ct.playerStartSize));
}

void BuildProcessRoad(engine::Transform* root, Hud& hud) {
    const PanelLayout L("processRoad");
    engine::Transform* bar = &L.Rounded("processRoad", root)->transform();
    hud.imgFog = L.Image("imgFog", bar);
    hud.imgFog->type = engine::ImageType::Filled;
    hud.imgFog->fillMethod = engine::FillMethod::Horizontal;
    hud.imgFog->fillOrigin = 1;  // the fog is the road still ahead, on the chest's side
    hud.imgIconPlayer = L.Sprite("imgIconPlayer", bar, Circle(96));  // the runner's first colour
    hud.imgIconBot = L.Sprite("imgIconBot", bar, Circle(96));        // the bot racer's slate
    hud.processRoad = &bar->gameObject();
    hud.processRoad->SetActive(false);
}

// The first level's hint: a pill with arrows both ways over the slider, and a hand sliding
// along it.
void BuildHandIcon(engine::Transform* root, Hud& hud) {
    const PanelLayout L("handIcon");
    engine::Transform* hand = &L.Rect("handIcon", root)->transform();
    engine::Transform* track = &L.Rounded("track", hand)->transform();
    L.Sprite("left", track, Icon(engine::IconShape::ArrowLeft, 128));
    L.Sprite("right", track, Icon(engine::IconShape::ArrowRight, 128));
    L.Label("label", track);
    auto* tut = hand->gameObject().AddComponent<TutControl>();
    tut->imgHand = kit::RectOf(*L.Sprite("imgHand", hand, pictures::Hand(192)));
    hud.handIcon = &hand->gameObject();
    hud.handIcon->SetActive(false);
}

}  // namespace

Hud BuildHud(engine::Transform* root, const CharacterTuning& ct) {
    Hud hud;
    BuildTouchArea(root, hud);
    BuildSlider(root, ct, hud);
    BuildProcessRoad(root, hud);
    BuildHandIcon(root, hud);
    return hud;
}

}  // namespace gulliver

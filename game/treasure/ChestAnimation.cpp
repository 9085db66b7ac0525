/*
 * Turns the chest model into cached pictures and plays them on a UI image. Initialize resets the
 * clock and the frame, Update advances the clock, and both end in Show, which works out the frame
 * for the elapsed time and scales or rocks the image. Show asks ChestPicture for a sprite only
 * when the frame number changes. ChestPicture swings the model's lid for the picture and then puts
 * it back.
 */
#include "game/treasure/ChestAnimation.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include <glm/gtc/constants.hpp>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "game/shop/ModelPicture.h"

namespace gulliver {

namespace {

struct Look {
    const char* skin;
    glm::vec4 wood, metal, treasure;
};
constexpr Look kLooks[] = {
    {"chests", {0.80f, 0.45f, 0.30f, 1}, {1.f, 0.80f, 0.24f, 1}, {1.f, 0.80f, 0.24f, 1}},
    {"chests2", {0.42f, 0.55f, 0.72f, 1}, {0.86f, 0.89f, 0.94f, 1}, {1.f, 0.84f, 0.30f, 1}},
    {"chests3", {0.55f, 0.28f, 0.78f, 1}, {1.f, 0.78f, 0.22f, 1}, {1.f, 0.45f, 0.62f, 1}},
    {"chests4", {0.18f, 0.20f, 0.32f, 1}, {0.45f, 0.95f, 1.f, 1}, {0.55f, 1.f, 1.f, 1}},
};
constexpr float kLidDegrees = 110;  // as the road's chest opens

// Goes from 0 to 1 but overshoots on the way, so the lid swings too far and settles back. At t =
// 0.6, u is -0.4 and the result about 1.07, which turns 110 degrees into roughly 118.
float EaseOutBack(float t) {
    const float c = 1.4f, u = t - 1;
    return 1 + (c + 1) * u * u * u + c * u * u;
}

}  // namespace

engine::SpritePtr ChestPicture(const engine::GameObject& model, int look, float lidOpen) {
    look = std::clamp(look, 1, 4);
    // Rounding to a whole frame before the lookup bounds the cache to 4 looks of 11 frames each, 0
    // to 10. An opening of 0.34 becomes frame 3.
    const int frame = static_cast<int>(std::lround(std::clamp(lidOpen, 0.f, 1.f) * kChestOpenFrames));
    static std::map<std::pair<int, int>, engine::SpritePtr> cache;
    if (auto it = cache.find({look, frame}); it != cache.end()) return it->second;

    engine::GameObject* hinge = nullptr;
    // Only direct children are searched; without a hinge the model is pictured with its lid as it
    // stands.
    for (engine::Transform* c : model.transform().children())
        if (c->gameObject().name() == "ModelLidHinge") hinge = &c->gameObject();
    const glm::quat shut = hinge ? hinge->transform().localRotation() : glm::quat(1, 0, 0, 0);
    const float open = EaseOutBack(static_cast<float>(frame) / kChestOpenFrames);
    if (hinge) hinge->transform().localRotation(engine::Euler(kLidDegrees * open, 0, 0));

    const Look& l = kLooks[look - 1];
    shop::GatherRules rules;
    // Parts are recoloured by object name; a renderer with another name keeps its own colour.
    rules.adjust = [&](const engine::MeshRenderer& r, shop::PictureMesh& m) {
        const std::string& n = r.gameObject().name();
        if (n == "ModelChest" || n == "ModelLid") m.color = l.wood;
        else if (n == "ModelChestBands" || n == "ModelLidBands") m.color = l.metal;
        else if (n == "ModelTreasure") m.color = l.treasure;
    };
    shop::PictureCamera cam;
    cam.direction = {0.35f, -0.42f, 1.f};  // the chest's front faces -z
    cam.fieldOfView = 20;
    // Room for the lid swung up behind: every frame the same size.
    cam.frameMin = {-2.2f, 0.f, -0.1f};
    cam.frameMax = {2.2f, 3.9f, 3.1f};
    cam.margin = 0.02f;
    cam.outline = {0.10f, 0.07f, 0.16f, 0.85f};
    cam.outlineWidth = 3;
    auto img = shop::Picture(220, 220, shop::Gather(model, rules), cam);
    // Gather has already stored each mesh's placement, so the lid can be shut again even though
    // the pixels may be drawn later.
    if (hinge) hinge->transform().localRotation(shut);
    auto sprite = engine::MakeSprite(std::move(img), std::string(l.skin) + "/" + std::to_string(frame));
    cache.emplace(std::make_pair(look, frame), sprite);
    return sprite;
}

int ChestAnimation::look() const {
    for (int i = 0; i < 4; ++i)
        if (skin == kLooks[i].skin) return i + 1;
    return 1;
}

float ChestAnimation::lidOpen() const {
    // A frame of -1, before anything was shown, counts as shut.
    return playing_ == kOpen ? std::min(1.f, static_cast<float>(std::max(frame_, 0)) / kChestOpenFrames) : 0.f;
}

void ChestAnimation::Initialize() {
    playing_ = startingAnimation;
    loop_ = startingLoop;
    time_ = 0;
    // Matches no real frame, so the next Show sets a sprite even if the same animation is
    // restarted.
    frame_ = -1;
    if (image) {
        image->transform().localScale(glm::vec3(1.f));
        image->transform().localRotation(glm::quat(1, 0, 0, 0));
    }
    Show();
}

void ChestAnimation::Update() {
    time_ += engine::Time::deltaTime();
    Show();
}

void ChestAnimation::Show() {
    if (!image || !model) return;
    if (playing_ == kOpen) {
        float t = time_ / kOpenSeconds;
        // A loop wraps before 1 and so ends on frame 9, while a single run stays on frame 10.
        // After 0.25 seconds t is 0.5, which is frame 5.
        if (loop_) t = std::fmod(t, 1.f);
        const int f = static_cast<int>(std::floor(std::min(t, 1.f) * kChestOpenFrames));
        if (f != frame_) {
            frame_ = f;
            image->sprite = ChestPicture(*model, look(), static_cast<float>(f) / kChestOpenFrames);
        }
        // A pop as it bursts open.
        const float s = 1.f + 0.12f * std::sin(glm::pi<float>() * std::min(t, 1.f));
        image->transform().localScale(glm::vec3(s, s, 1));
        image->transform().localRotation(glm::quat(1, 0, 0, 0));
    } else {
        if (frame_ != 0) {
            frame_ = 0;
            image->sprite = ChestPicture(*model, look(), 0);
        }
        // A hop with a squash on landing, and a little rock from side to side.
        float t = time_ / kHopSeconds;
        if (loop_) t = std::fmod(t, 1.f);
        t = std::min(t, 1.f);
        // The hop takes the first 35 percent of the cycle, 0.42 of 1.2 seconds, and the squash
        // runs from there to 50 percent; then the chest rests. The rocking is multiplied by hop,
        // so it dies out by the landing.
        const float hop = t < 0.35f ? std::sin(glm::pi<float>() * t / 0.35f) : 0.f;
        const float squash = t >= 0.35f && t < 0.5f ? std::sin(glm::pi<float>() * (t - 0.35f) / 0.15f) : 0.f;
        image->transform().localScale(glm::vec3(1.f + 0.06f * squash, 1.f + 0.05f * hop - 0.07f * squash, 1));
        image->transform().localRotation(engine::Euler(0, 0, 4.f * hop * std::sin(glm::two_pi<float>() * t * 2)));
    }
}

}  // namespace gulliver

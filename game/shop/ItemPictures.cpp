/*
 * Turns the shop's figure into flat sprites: still pictures of the items and a turning preview.
 * ItemPicture chooses which parts of the figure to gather and how to recolour them, hands them to
 * Draw, and keeps the sprite in a cache for the life of the process. ShopPreview makes one image
 * in Start and repaints it from LateUpdate when the angle or the figure's look has changed. Both
 * start from RunnerCamera, and both queue the drawing instead of doing it on the spot.
 */
#include "game/shop/ItemPictures.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/shop/ShopPanel.h"

namespace gulliver::shop {

namespace {

// A plain head under a head accessory: light, so every accessory's colours stand out on it.
constexpr glm::vec4 kPlainHead{1.f, 0.88f, 0.74f, 1};
constexpr glm::vec4 kOutline{0.13f, 0.13f, 0.18f, 0.9f};

bool IsBodyPart(const ShopPanel& shop, const engine::MeshRenderer& r) {
    if (shop.characterMesh.get() == &r) return true;
    return std::any_of(shop.previewLimbs.begin(), shop.previewLimbs.end(),
                       [&](const engine::Ref<engine::MeshRenderer>& l) { return l.get() == &r; });
}

int HeadSlotOf(const ShopPanel& shop, const engine::GameObject& go) {
    for (size_t i = 0; i < shop.listHead.size(); ++i)
        if (shop.listHead[i].get() == &go) return static_cast<int>(i);
    return -1;
}

// Climbs to the topmost ancestor, so the whole figure is gathered and not just the body mesh's own
// branch.
engine::GameObject* Root(engine::GameObject* go) {
    while (go && go->transform().parent()) go = &go->transform().parent()->gameObject();
    return go;
}

engine::SpritePtr Draw(const std::vector<PictureMesh>& meshes, PictureCamera cam, int size) {
    cam.outline = kOutline;
    // The rim grows with the picture: 3 pixels wide at size 192, 1 at 64. Below 192 a pixel gets 9
    // samples instead of 4.
    cam.outlineWidth = static_cast<float>(size) / 64.f;
    cam.supersample = size < kItemPictureSize ? 3 : 2;
    auto img = Picture(size, size, meshes, cam);
    return engine::MakeSprite(std::move(img), "ItemPicture");
}

}  // namespace

PictureCamera RunnerCamera() {
    PictureCamera cam;
    cam.direction = {-0.32f, -0.24f, -1.f};
    cam.fieldOfView = 18;
    return cam;
}

engine::SpritePtr ItemPicture(const ShopPanel& shop, int kind, int id, int size) {
    static std::map<std::tuple<int, int, int>, engine::SpritePtr> cache;
    // The key holds no colour, so a later change to a material does not reach a picture already
    // cached.
    if (auto it = cache.find({kind, id, size}); it != cache.end()) return it->second;
    engine::MeshRenderer* body = shop.characterMesh.get();
    if (!body) return nullptr;
    engine::SpritePtr sprite;
    if (kind == 0) {
        if (id < 0 || static_cast<size_t>(id) >= shop.listMaterialBody.size()) return nullptr;
        const glm::vec4 color = shop.listMaterialBody[static_cast<size_t>(id)]->color;
        GatherRules rules;
        // Gather asks this about children only, so the root is drawn even when it is inactive
        // itself.
        rules.include = [&](const engine::GameObject& go) { return HeadSlotOf(shop, go) < 0 && go.activeSelf(); };
        rules.adjust = [&](const engine::MeshRenderer& r, PictureMesh& m) {
            if (IsBodyPart(shop, r)) m.color = color;
        };
        sprite = Draw(Gather(*Root(&body->gameObject()), rules), RunnerCamera(), size);
    } else if (kind == 1) {
        if (id < 0 || static_cast<size_t>(id) >= shop.listHead.size() || !shop.listHead[static_cast<size_t>(id)]) return nullptr;
        engine::Transform* pivot = shop.listHead[static_cast<size_t>(id)]->transform().parent();
        if (!pivot) return nullptr;
        GatherRules rules;
        // Gathering starts at the accessory's parent. The wanted accessory is drawn even while
        // inactive, the other ones are left out with everything below them, and the remaining
        // parts follow their own active flag.
        rules.include = [&](const engine::GameObject& go) {
            const int slot = HeadSlotOf(shop, go);
            return slot < 0 ? go.activeSelf() : slot == id;
        };
        rules.adjust = [&](const engine::MeshRenderer& r, PictureMesh& m) {
            if (IsBodyPart(shop, r)) m.color = kPlainHead;
        };
        PictureCamera cam = RunnerCamera();
        cam.direction = {-0.45f, -0.3f, -1.f};
        sprite = Draw(Gather(pivot->gameObject(), rules), cam, size);
    }
    // A missing figure or an id out of range has returned above without an entry, so a later call
    // tries again.
    if (sprite) cache.emplace(std::make_tuple(kind, id, size), sprite);
    return sprite;
}

void ShopPreview::Start() {
    const engine::Rect r = image ? image->gameObject().GetComponent<engine::RectTransform>()->rect() : engine::Rect{};
    // Drawn at the size it is shown at in the reference layout: sharp enough, and light to draw.
    const int w = std::max(16, static_cast<int>(r.width)), h = std::max(16, static_cast<int>(r.height));
    pixels_ = engine::NewUiImage(w, h);
    if (image) image->sprite = engine::MakeSprite(pixels_, "ShopPreview");
    Repaint();
}

void ShopPreview::LateUpdate() {
    angle += degreesPerSecond * engine::Time::deltaTime();
    if (angle >= 360) angle -= 360;
    // The wrap counts as a change too: from 359.6 to 0.1 the difference is 359.5. At 20 degrees a
    // second the turn alone asks for a repaint about every 0.05 seconds.
    if (std::abs(angle - paintedAngle_) >= 1 || Dress() != paintedDress_) Repaint();
}

std::uint64_t ShopPreview::Dress() const {
    // The colours and the shown parts of the figure, folded into one number.
    std::uint64_t h = 1469598103934665603ull;
    if (!model) return h;
    for (const shop::PictureMesh& m : Gather(*model)) {
        // Meshes are told apart by address and colours by thousandths per channel; XOR before the
        // multiply makes the order count. Matrices are left out, so a part that only moves does
        // not cause a repaint.
        h = (h ^ reinterpret_cast<std::uintptr_t>(m.mesh.get())) * 1099511628211ull;
        for (int k = 0; k < 4; ++k) h = (h ^ static_cast<std::uint64_t>(m.color[k] * 1000)) * 1099511628211ull;
    }
    return h;
}

void ShopPreview::Repaint() {
    if (!pixels_ || !model) return;
    paintedAngle_ = angle;
    paintedDress_ = Dress();
    PictureCamera cam = RunnerCamera();
    cam.turn = angle;
    // A box about the figure with its tallest hat: the runner keeps its size as it turns.
    cam.frameMin = {-0.85f, 0.f, -0.85f};
    cam.frameMax = {0.85f, 2.75f, 0.85f};
    cam.margin = 0.02f;
    // Matrices and colours are copied by Gather now, so the queued drawing shows the figure as it
    // was at this call.
    PaintLater(*pixels_, Gather(*model), cam);
}

}  // namespace gulliver::shop

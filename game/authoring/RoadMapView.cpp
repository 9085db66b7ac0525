/*
 * Draws a level as flat boxes and names seen from above. Draw fixes the stretch of z on show, then
 * lays the road pieces, the placed items, the key's band and the marks through Box and Label,
 * which turn world z and x into canvas points with At and drop what lies outside that stretch.
 * Both take their objects from pools that grow when needed and are reused in the same order at the
 * next drawing. The used counters start at 0, and what lies past them at the end is switched off.
 */
#include "game/authoring/RoadMapView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace gulliver {

namespace {

using K = ObstacleKind;

constexpr float kLaneHalf = 4;       // the road is 8 wide
constexpr float kBridgeHalf = 2.5f;  // a bridge 5
constexpr float kBotLane = -13;
constexpr float kSpinnerOffset = 2;  // spinners stand 2 to the side of their lane
const glm::vec4 kTile{0.78f, 0.80f, 0.86f, 1}, kSeam{0.66f, 0.68f, 0.75f, 1};
const glm::vec4 kStart{0.95f, 0.3f, 0.3f, 1}, kKeyBand{1.f, 0.8f, 0.2f, 0.35f};

glm::vec4 Faded(glm::vec4 c, float a) { return {c.r, c.g, c.b, c.a * a}; }

std::string Num(float v) { return std::to_string(static_cast<int>(std::lround(v))); }

}  // namespace

// With xFrom -19.5 and xTo 7, x = 0 in an area 265 wide lands at 19.5 / 26.5 * 265 = 195. zTop_
// and zBottom_ have to differ, so Draw sets them before anything is placed.
glm::vec2 RoadMapView::At(float z, float x) const {
    const glm::vec2 size = area ? area->sizeDelta : glm::vec2(1);
    return {(x - xFrom) / (xTo - xFrom) * size.x, (z - zBottom_) / (zTop_ - zBottom_) * size.y};
}

// The pieces first, their names over them.
engine::Transform& RoadMapView::Layer(bool labels) {
    if (!layer_) {
        // The first pass fills layer_ and the second, finding it set, labelLayer_. Made together,
        // they keep the names on top even when a label is asked for first.
        for (const char* name : {"drawing", "names"}) {
            engine::RectTransform* r = engine::NewUiObject(name, &area->transform());
            r->SetAnchors({0, 0}, {1, 1});
            r->sizeDelta = {0, 0};
            (layer_ ? labelLayer_ : layer_) = &r->transform();
        }
    }
    return labels ? *labelLayer_ : *layer_;
}

// Cuts the box to the shown stretch of z: with 0 to 120 on show, 110 to 130 is drawn as 110 to
// 120. Returns null when nothing of it shows.
engine::Image* RoadMapView::Box(float z0, float z1, float x0, float x1, const glm::vec4& color, float minHeight) {
    if (z1 < zBottom_ || z0 > zTop_) return nullptr;
    glm::vec2 lo = At(std::max(z0, zBottom_), x0), hi = At(std::min(z1, zTop_), x1);
    // A thin box grows about its middle: 100 to 102 with a least height of 10 becomes 96 to 106.
    if (hi.y - lo.y < minHeight) {
        const float mid = (lo.y + hi.y) / 2;
        lo.y = mid - minHeight / 2;
        hi.y = mid + minHeight / 2;
    }
    if (usedBoxes_ == boxes_.size()) {
        engine::RectTransform* r = engine::NewUiObject("box", &Layer(false));
        // Anchors and pivot in the lower left corner make anchoredPosition the very point At
        // returns.
        r->anchorMin = r->anchorMax = {0, 0};
        r->pivot = {0, 0};
        auto* img = r->gameObject().AddComponent<engine::Image>();
        img->raycastTarget = false;  // presses go to the rows beneath
        boxes_.push_back(img);
    }
    engine::Image* img = boxes_[usedBoxes_++];
    img->gameObject().SetActive(true);
    img->color = color;
    engine::RectTransform* r = img->rectTransform();
    r->anchoredPosition = lo;
    r->sizeDelta = hi - lo;
    return img;
}

void RoadMapView::Label(float z, float x, const std::string& text, const glm::vec4& color, int size) {
    // Only the label's own point counts, so a piece whose middle is off the map shows its box
    // without a name.
    if (z < zBottom_ || z > zTop_) return;
    if (usedLabels_ == labels_.size()) {
        engine::RectTransform* r = engine::NewUiObject("label", &Layer(true));
        r->anchorMin = r->anchorMax = {0, 0};
        r->sizeDelta = {220, 30};
        auto* t = r->gameObject().AddComponent<engine::Text>();
        t->raycastTarget = false;
        t->fontStyle = engine::FontStyle::Bold;
        labels_.push_back(t);
    }
    engine::Text* t = labels_[usedLabels_++];
    t->gameObject().SetActive(true);
    t->text = text;
    t->color = color;
    t->fontSize = size;
    t->rectTransform()->anchoredPosition = At(z, x);
}

void RoadMapView::Draw(const LevelDesign& d, int firstRow) {
    usedBoxes_ = usedLabels_ = 0;
    zBottom_ = RowZ(firstRow);
    zTop_ = RowZ(firstRow + rows);
    const Road& kind = EntryOf(d.entries(), LevelEntry::Kind);
    const bool race = kind.index == kRaceIndex && !kind.obstruct.empty() && kind.obstruct[0] == kRaceLevel;
    std::vector<float> lanes = {0};
    if (race) lanes.push_back(kBotLane);
    const std::vector<Placed> items = d.Items();

    for (const float lane : lanes) {
        const float a = lane == 0 ? 1.f : 0.55f;  // the bot's copy, fainter
        for (const RoadPiece& p : d.road()) {
            switch (p.kind) {
                case PieceKind::Tile:
                    Box(p.z0, p.z1, lane - kLaneHalf, lane + kLaneHalf, Faded(kSeam, a));
                    // Starts 0.2 units later than the box under it, which leaves a strip of the
                    // seam colour between tiles.
                    Box(p.z0 + 0.2f, p.z1, lane - kLaneHalf, lane + kLaneHalf, Faded(kTile, a));
                    break;
                case PieceKind::Bridge:
                    Box(p.z0, p.z1, lane - kBridgeHalf, lane + kBridgeHalf, Faded(InfoOf(K::Bridge).color, a));
                    break;
                case PieceKind::Water:
                    Box(p.z0, p.z1, lane - kLaneHalf, lane + kLaneHalf, Faded(InfoOf(K::Water).color, a));
                    break;
                case PieceKind::Curve:
                    Box(p.z0, p.z1, lane - kLaneHalf, lane + kLaneHalf, Faded(InfoOf(K::Curve).color, a));
                    break;
            }
        }
        for (const Placed& p : items) {
            const ObstacleKindInfo& info = InfoOf(p.kind);
            if (IsSection(p.kind)) {
                if (lane == 0) Label((p.z0 + p.z1) / 2, lane, std::string(info.label), labelColor, labelSize);
                continue;
            }
            if (IsCoinGroup(p.kind)) {
                if (lane != 0) continue;  // coins lie on the player's lane alone
                // Five coins. A rise at z 30 goes from z 30, x -2 in steps of 3 and 1 to z 42, x
                // 2; a row keeps x at 0 and a column keeps its z.
                for (int k = 0; k < 5; ++k) {
                    const float fk = static_cast<float>(k);
                    const float z = p.kind == K::CoinColumn ? static_cast<float>(p.z) : static_cast<float>(p.z) + 3 * fk;
                    const float x = p.kind == K::CoinRow ? 0.f : -2 + fk;  // a rise or a column shown spread out
                    Box(z - 0.5f, z + 0.5f, x - 0.4f, x + 0.4f, info.color, 8);
                }
                continue;
            }
            const float cx = lane + (info.mapOffLane ? kSpinnerOffset : 0.f);
            const float half = info.mapHalfWidth > 0 ? info.mapHalfWidth : kLaneHalf;
            if (p.kind == K::Chest) {
                Box(p.z0, static_cast<float>(p.z), cx - kLaneHalf, cx + kLaneHalf, Faded(info.color, 0.35f * a));  // its trigger
                Box(static_cast<float>(p.z), p.z1, cx - half, cx + half, Faded(info.color, a), 8);
            } else {
                Box(p.z0, p.z1, cx - half, cx + half, Faded(info.color, a), 10);
            }
            if (lane == 0) Label((p.z0 + p.z1) / 2, cx, std::string(info.label), labelColor, labelSize);
        }
    }
    if (d.key()) {
        // The key floats 2 to 9 high, five times that before the chest.
        const float c = static_cast<float>(d.chest());
        // With the chest at 200 the band runs from 155 to 190, just beside the road, and its name
        // stands at the middle, 172.5.
        Box(c - 45, c - 10, 4.5f, 6.5f, kKeyBand);
        Label(c - 27.5f, 5.5f, "KEY", kKeyBand * glm::vec4(1, 1, 1, 2.8f), labelSize);
    }
    Box(-0.3f, 0.3f, -kLaneHalf - 1, kLaneHalf + 1, kStart, 4);
    Label(1.5f, 0, "START", kStart, labelSize);
    if (race) Label(1.5f, kBotLane, "BOT", Faded(kStart, 0.7f), labelSize);
    Label(d.roadEnd() + 1.5f, 0, "END", zLabelColor, labelSize);
    // Four rows are 12 units. The row's own number is tested, so the figures stay with their
    // places as the map scrolls; the last row lies on zTop_ and still counts as shown.
    for (int row = firstRow; row <= firstRow + rows; ++row)
        if (row % 4 == 0) Label(RowZ(row), xFrom + 1.1f, Num(RowZ(row)), zLabelColor, zLabelSize);

    for (size_t i = usedBoxes_; i < boxes_.size(); ++i) boxes_[i]->gameObject().SetActive(false);
    for (size_t i = usedLabels_; i < labels_.size(); ++i) labels_[i]->gameObject().SetActive(false);
}

// Follows the order of drawing; labels left over from a fuller drawing sit past usedLabels_ and
// are not returned.
std::vector<std::string> RoadMapView::labelsShown() const {
    std::vector<std::string> out;
    for (size_t i = 0; i < usedLabels_; ++i) out.push_back(labels_[i]->text);
    return out;
}

}  // namespace gulliver

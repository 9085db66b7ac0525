/*
 * Stateless helpers for scene objects, text formatting and weighted draws. The position setters go
 * through TransformOf and SetLocal or SetWorld, so a null object is ignored. The float and double
 * formatters narrow through Truncate and then share the 64-bit versions. Refresh and GetClone form
 * a pooling pair: the first hides objects, and the second hands hidden ones out again before it
 * copies. GetRandomListFair builds on GetRandomWithRatio and changes the weights passed to it.
 */
#include "game/util/Ez.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Tween.h"
#include "game/util/IDcomponent.h"

namespace gulliver {
namespace {

engine::Transform* TransformOf(const engine::Component* c) { return c ? &c->transform() : nullptr; }
engine::Transform* TransformOf(const engine::GameObject* g) {
    return g ? &const_cast<engine::GameObject*>(g)->transform() : nullptr;
}

// Reads the whole vector, changes one axis (0 is x, 1 is y, 2 is z) and writes it back, so the
// other two keep their values.
void SetLocal(engine::Transform* t, int axis, float v) {
    if (!t) return;
    glm::vec3 p = t->localPosition();
    p[axis] = v;
    t->localPosition(p);
}

void SetWorld(engine::Transform* t, int axis, float v) {
    if (!t) return;
    glm::vec3 p = t->position();
    p[axis] = v;
    t->position(p);
}

// Truncation towards zero that saturates instead of overflowing.
std::int64_t Truncate(double v) {
    // Clamping leaves NaN as it is, and converting NaN to an integer is undefined.
    if (std::isnan(v)) return 0;
    // Just below 2^63, about 9.223e18, so the cast stays in range at both ends.
    constexpr double lim = 9.2e18;
    return static_cast<std::int64_t>(std::clamp(std::trunc(v), -lim, lim));
}

std::string TwoDigits(std::int64_t v) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%02lld", static_cast<long long>(v));
    return buf;
}

std::string GroupThousands(const std::string& digits) {
    std::string out;
    const size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        // A comma goes where the count of digits left is a multiple of three: "1234567" gets one
        // with 6 left and one with 3 left, giving "1,234,567".
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

}  // namespace

void Ez::PosX(engine::Component* obj, float v) { SetWorld(TransformOf(obj), 0, v); }
void Ez::PosY(engine::Component* obj, float v) { SetWorld(TransformOf(obj), 1, v); }

// A null object reads as (0, 0), which a caller cannot tell from a real position at the origin.
glm::vec2 Ez::Lpos(const engine::Component* obj) {
    const engine::Transform* t = TransformOf(obj);
    return t ? glm::vec2(t->localPosition()) : glm::vec2(0.f);
}
glm::vec2 Ez::Lpos(const engine::GameObject* obj) {
    const engine::Transform* t = TransformOf(obj);
    return t ? glm::vec2(t->localPosition()) : glm::vec2(0.f);
}
void Ez::Lpos(engine::Component* obj, glm::vec2 pos) {
    engine::Transform* t = TransformOf(obj);
    if (t) t->localPosition({pos.x, pos.y, t->localPosition().z});
}
void Ez::LposX(engine::Component* obj, float v) { SetLocal(TransformOf(obj), 0, v); }
void Ez::LposY(engine::Component* obj, float v) { SetLocal(TransformOf(obj), 1, v); }
void Ez::LposX(engine::GameObject* obj, float v) { SetLocal(TransformOf(obj), 0, v); }
void Ez::LposY(engine::GameObject* obj, float v) { SetLocal(TransformOf(obj), 1, v); }
void Ez::LposZ(engine::Component* obj, float v) { SetLocal(TransformOf(obj), 2, v); }

float Ez::GetEdistance(glm::vec2 pos1, glm::vec2 pos2, float flexible, float factor) {
    return std::sqrt(GetEdistanceSqr(pos1, pos2, flexible, factor));
}
// Stretches the vertical offset by factor, then divides both by flexible, which must not be 0.
// Offsets 3 and 2 with factor 2 and flexible 1 give 9 + 16 = 25, and GetEdistance returns 5.
// Comparing squares saves the root.
float Ez::GetEdistanceSqr(glm::vec2 pos1, glm::vec2 pos2, float flexible, float factor) {
    const glm::vec2 d((pos1.x - pos2.x) / flexible, (pos1.y - pos2.y) * factor / flexible);
    return glm::dot(d, d);
}
// Offsets 3 and 2 with w 6 and h 4 give 0.25 + 0.25 = 0.5, which is inside. Neither w nor h may be
// 0.
float Ez::RatioEllipse(glm::vec2 from, glm::vec2 to, float w, float h) {
    const glm::vec2 d = from - to;
    return (d.x / w) * (d.x / w) + (d.y / h) * (d.y / h);
}

// The product is cut towards zero, not rounded: 10 times a draw of 0.79 gives 7, and -10 gives -7.
int Ez::Randomize(int value, float from, float to) {
    return static_cast<int>(Truncate(static_cast<double>(value) * engine::Random::Range(from, to)));
}
float Ez::Randomize(float value, float from, float to) { return value * engine::Random::Range(from, to); }

std::string Ez::ToString(int value, int n) {
    // 10^18 still fits in 64 bits and 10^19 does not.
    n = std::clamp(n, 0, 18);
    std::int64_t p = 1;
    for (int i = 0; i < n; ++i) p *= 10;
    // The power of ten puts a 1 in front of the padded digits, which substr then drops: 1000 + 7
    // is "1007", leaving "007".
    const std::string s = std::to_string(p + value);
    return s.substr(1);
}

bool Ez::nonUnicode(std::string_view str) {
    // Where char is signed, a byte of 0x80 or more would be negative and fail the comparison
    // without the cast.
    return std::any_of(str.begin(), str.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// The sign is written only when change is true; otherwise the magnitude stands alone, so -1500
// gives "1,500". Zero with change gives "+0".
std::string Ez::ConvertMoney(std::int64_t value, bool KM, bool change) {
    const std::string prefix = change ? (value >= 0 ? "+" : "-") : "";
    if (value == 0) return prefix + "0";
    // The magnitude of the lowest value does not fit its own type.
    std::uint64_t a = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    std::string tail;
    // Abbreviates only above 10000, so 10000 itself stays "10,000". The number is cut as text,
    // keeping one decimal without rounding: 25999 splits into "25" and "999" and gives "25.9K";
    // 1250000 gives "1.2M".
    if (KM && a > 10000) {
        const std::string s = std::to_string(a);
        const size_t c = a >= 1000000000 ? 9 : a >= 1000000 ? 6 : 3;
        const char* suffix = c == 9 ? "B" : c == 6 ? "M" : "K";
        a = std::stoull(s.substr(0, s.size() - c));
        tail = std::string(".") + s[s.size() - c] + suffix;
    }
    return prefix + GroupThousands(std::to_string(a)) + tail;
}

std::string Ez::ConvertMoney(float value, bool KM, bool change) { return ConvertMoney(Truncate(value), KM, change); }

// Drops separators and signs before parsing, so "-1,234" gives 1234 and "1.5" gives 15. Letters
// are kept and make the parse fail, so an abbreviated "12.3K" gives 0, as do empty text and a
// number too large for int.
int Ez::GetMoneyValue(std::string_view str) {
    std::string digits;
    for (char c : str)
        if (c != '.' && c != ',' && c != ' ' && c != '+' && c != '-') digits += c;
    int v = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
    if (ec != std::errc() || end != digits.data() + digits.size()) return 0;
    return v;
}

// Text of at most len characters comes back whole. Longer text keeps len - 1 characters plus three
// dots, so the result can exceed len: "abcdefgh" with len 5 gives "abcd...".
std::string Ez::StringShorten(std::string_view value, int len) {
    // UTF-8 continuation bytes have the form 10xxxxxx; every other byte starts a character.
    auto isLead = [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; };
    const auto chars = std::count_if(value.begin(), value.end(), isLead);
    if (chars <= len) return std::string(value);
    const int keep = std::max(len - 1, 0);
    size_t cut = 0;
    for (int seen = 0; cut < value.size(); ++cut) {
        // Stops on the lead byte of the first character to drop, so the cut never splits a
        // multi-byte character.
        if (isLead(value[cut]) && seen++ == keep) break;
    }
    return std::string(value.substr(0, cut)) + "...";
}

// Negative times count as 0, and d wins over h. 3725 seconds gives "62:05" plain, "01:02:05" with
// h and "0D 01:02:05" with d.
std::string Ez::ConvertTime(std::int64_t value, bool h, bool d) {
    const std::int64_t v = std::max<std::int64_t>(value, 0);
    std::string out;
    if (d) {
        const std::int64_t days = v / 86400;
        const std::int64_t hours = v / 3600 - days * 24;
        const std::int64_t minutes = v / 60 - (v / 3600) * 60;
        out = std::to_string(days) + "D " + TwoDigits(hours) + ":" + TwoDigits(minutes);
    } else if (h) {
        // Below 36000 seconds, which is ten hours, the hour has one digit and needs a leading
        // zero; the plain form does the same below ten minutes.
        out = (v < 36000 ? "0" : "") + std::to_string(v / 3600) + ":" + TwoDigits(v / 60 % 60);
    } else {
        out = (v < 600 ? "0" : "") + std::to_string(v / 60);
    }
    return out + ":" + TwoDigits(v % 60);
}

std::string Ez::ConvertTime(double value, bool h, bool d) { return ConvertTime(Truncate(value), h, d); }

// steady_clock never runs backwards but has no fixed epoch, so only the difference between two
// calls has a meaning.
std::int64_t Ez::TickCount() {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    return ms.count() / 1000;
}

// Hidden objects are what GetClone looks for, so this gives the whole list back for reuse. Null
// entries are skipped.
void Ez::Refresh(const std::vector<engine::GameObject*>& list) {
    for (engine::GameObject* go : list) {
        if (!go) continue;
        engine::Tweens::Kill(*go);
        go->SetActive(false);
    }
}

// Element t supplies the parent and the model for a copy, but the search takes any hidden object,
// not just one like t. A bad t or a null model gives null even if a hidden object exists.
engine::GameObject* Ez::GetClone(std::vector<engine::GameObject*>& list, int t) {
    if (list.empty() || t < 0 || t >= static_cast<int>(list.size()) || !list[static_cast<size_t>(t)])
        return nullptr;
    engine::GameObject* model = list[static_cast<size_t>(t)];
    engine::Transform* parent = model->transform().parent();
    for (engine::GameObject* go : list) {
        if (go && !go->activeSelf()) {
            go->transform().SetParent(parent);
            go->SetActive(true);
            return go;
        }
    }
    engine::GameObject* copy =
        engine::Instantiate(*model, model->transform().position(), model->transform().rotation(), parent);
    list.push_back(copy);
    copy->SetActive(true);
    return copy;
}

// Reuses only entries whose ID matches. If none matches, the first entry becomes the model, and
// the copy then carries that entry's ID rather than the one asked for.
IDcomponent* Ez::GetClone(std::vector<IDcomponent*>& list, int id, engine::Transform* parent) {
    if (list.empty()) return nullptr;
    IDcomponent* model = nullptr;
    for (IDcomponent* c : list) {
        if (!c || c->ID != id) continue;
        if (!model) model = c;
        engine::GameObject& go = c->gameObject();
        // An entry without a scene is not handed out itself, but it can still be the model for a
        // copy.
        if (go.scene() && !go.activeSelf()) {
            go.transform().SetParent(parent);
            go.SetActive(true);
            return c;
        }
    }
    if (!model) model = list.front();
    if (!model) return nullptr;
    const engine::Transform& mt = model->transform();
    engine::GameObject* copy = engine::Instantiate(model->gameObject(), mt.position(), mt.rotation(), parent);
    IDcomponent* made = copy->GetComponent<IDcomponent>();
    if (!made) {
        // Destroyed before the throw so that no stray copy is left behind; the pool has not been
        // changed yet.
        engine::Destroy(copy);
        throw std::logic_error("GetClone: the copy of \"" + model->gameObject().name() +
                               "\" made from its template has no IDcomponent");
    }
    made->ID = model->ID;  // a copy rebuilt from its template would carry the template's ID
    list.push_back(made);
    copy->SetActive(true);
    return made;
}

// Walks the running sum until it passes the draw: weights 1, 0, 3 total 4, so a draw of 0.5 picks
// index 0 and a draw of 2 picks index 2.
int Ez::GetRandomWithRatio(const std::vector<float>& list) {
    float total = 0;
    for (float w : list) total += w;
    const float r = engine::Random::Range(0.f, total);
    float sum = 0;
    int lastPositive = -1;
    for (size_t i = 0; i < list.size(); ++i) {
        sum += list[i];
        // Strictly greater, so a zero weight is not picked even when the draw equals the sum so
        // far.
        if (sum > r) return static_cast<int>(i);
        if (list[i] > 0) lastPositive = static_cast<int>(i);
    }
    // Only a draw of exactly the total gets here: it belongs to the last index that has weight.
    return lastPositive;
}

int Ez::GetRandomWithRatio(std::span<const float> list) {
    return GetRandomWithRatio(std::vector<float>(list.begin(), list.end()));
}

// Weights 2.5 and 0.5 with count 3 give index 0 twice, leaving 0.5 and 0.5 for one weighted draw.
// Whole parts are not capped, so the result can be longer than count.
std::vector<int> Ez::GetRandomListFair(std::vector<float>& list, int count) {
    std::vector<int> result;
    for (size_t i = 0; i < list.size(); ++i) {
        while (list[i] >= 1) {
            result.push_back(static_cast<int>(i));
            list[i] -= 1;
        }
    }
    while (static_cast<int>(result.size()) < count) {
        const int i = GetRandomWithRatio(list);
        if (i < 0) break;  // every weight is spent: the list stays shorter than count
        float& w = list[static_cast<size_t>(i)];
        w -= 1;
        // After the first loop each weight is below 1, so a drawn index drops to 0 here and cannot
        // be drawn again.
        if (w < 0) w = 0;
        result.push_back(i);
    }
    std::vector<int> shuffled;
    shuffled.reserve(result.size());
    while (!result.empty()) {
        // The upper end is excluded, so k is a valid index; each pick is removed, so every entry
        // moves across exactly once.
        const auto k = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(result.size())));
        shuffled.push_back(result[k]);
        result.erase(result.begin() + static_cast<std::ptrdiff_t>(k));
    }
    return shuffled;
}

}  // namespace gulliver

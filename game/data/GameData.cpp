/*
 * Turns the progress record into compact JSON and back. Reading starts from a default GameData,
 * and Member hands each field to the Read overload for its type, which changes the field only when
 * the whole value fits. The names of refused members collect in one string, so a bad member costs
 * only itself and the caller can log what was lost. Both directions spell out the member names, so
 * a new field has to be added to each.
 */
#include "game/data/GameData.h"

#include <nlohmann/json.hpp>

#include "game/util/JsonInt.h"

namespace gulliver {
namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

bool Read(const Json& j, int& out) {
    const auto v = ReadInt32(j);
    if (v) out = *v;
    return v.has_value();
}

bool Read(const Json& j, std::string& out) {
    if (!j.is_string()) return false;
    out = j.get<std::string>();
    return true;
}

// Filled in a local copy so that a bad progress cannot leave a half-read land; a missing member
// keeps 0.
bool Read(const Json& j, LandData& out) {
    if (!j.is_object()) return false;
    LandData d;
    if (auto it = j.find("id"); it != j.end() && !Read(*it, d.id)) return false;
    if (auto it = j.find("progress"); it != j.end() && !Read(*it, d.progress)) return false;
    out = d;
    return true;
}

// One bad element refuses the whole list: [0, 3, "x"] for havingColor leaves the default {0}. The
// element overloads have to stand above this template, because the call inside it would not find
// an int or string overload declared later.
template <class T>
bool Read(const Json& j, std::vector<T>& out) {
    if (!j.is_array()) return false;
    std::vector<T> v(j.size());
    for (size_t i = 0; i < j.size(); ++i)
        if (!Read(j[i], v[i])) return false;
    out = std::move(v);
    return true;
}

// A member of the wrong type leaves the field as it was and is named in *bad.
template <class T>
void Member(const Json& obj, const char* name, T& field, std::string& bad) {
    auto it = obj.find(name);
    // A missing member is not an error, so a record without a newer field still loads.
    if (it == obj.end() || Read(*it, field)) return;
    if (!bad.empty()) bad += ", ";
    bad += name;
}

OrderedJson ToJsonValue(const LandData& d) {
    OrderedJson j = OrderedJson::object();
    j["id"] = d.id;
    j["progress"] = d.progress;
    return j;
}

}  // namespace

std::string ToJson(const GameData& data) {
    OrderedJson lands = OrderedJson::array();
    for (const LandData& d : data.landDatas) lands.push_back(ToJsonValue(d));
    // The ordered type keeps the members in the order they are added here; plain json would sort
    // them by name.
    OrderedJson j = OrderedJson::object();
    j["userGold"] = data.userGold;
    j["userTicket"] = data.userTicket;
    j["userDiamond"] = data.userDiamond;
    j["userLevel"] = data.userLevel;
    j["selectedColorID"] = data.selectedColorID;
    j["selectedHeadID"] = data.selectedHeadID;
    j["havingColor"] = data.havingColor;
    j["havingHead"] = data.havingHead;
    j["newItemProgress"] = data.newItemProgress;
    j["material"] = data.material;
    j["currentKey"] = data.currentKey;
    j["landDatas"] = std::move(lands);
    j["listAdItem"] = data.listAdItem;
    j["currentNewItemID"] = data.currentNewItemID;
    // Text that is not UTF-8 must not stop the save: such bytes become U+FFFD.
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

GameData ParseGameData(std::string_view text, RecordProblem* problem) {
    GameData data;
    RecordProblem found;
    // The last argument turns exceptions off, so broken text comes back as a discarded value.
    const Json j = Json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded()) {
        found = {RecordProblem::Kind::NotJson, "is not JSON"};
    } else if (!j.is_object()) {
        found = {RecordProblem::Kind::NotAnObject, "is not a JSON object"};
    } else {
        std::string bad;
        Member(j, "userGold", data.userGold, bad);
        Member(j, "userTicket", data.userTicket, bad);
        Member(j, "userDiamond", data.userDiamond, bad);
        Member(j, "userLevel", data.userLevel, bad);
        Member(j, "selectedColorID", data.selectedColorID, bad);
        Member(j, "selectedHeadID", data.selectedHeadID, bad);
        Member(j, "havingColor", data.havingColor, bad);
        Member(j, "havingHead", data.havingHead, bad);
        Member(j, "newItemProgress", data.newItemProgress, bad);
        Member(j, "material", data.material, bad);
        Member(j, "currentKey", data.currentKey, bad);
        Member(j, "landDatas", data.landDatas, bad);
        Member(j, "listAdItem", data.listAdItem, bad);
        Member(j, "currentNewItemID", data.currentNewItemID, bad);
        if (!bad.empty()) found = {RecordProblem::Kind::WrongMembers, "has members of the wrong type (" + bad + ")"};
    }
    if (problem) *problem = std::move(found);
    return data;
}

}  // namespace gulliver

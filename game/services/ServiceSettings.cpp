/*
 * Turns the service settings JSON, and a short override text for the test ads, into checked
 * settings. LoadServiceSettings reads the resource and passes it to ParseServiceSettings, which
 * walks the sections through a Reader that remembers the first error, so the caller gets either a
 * complete ServiceSettings or nothing and one message. ApplyAdsFlag overrides the fill, delay and
 * length of test settings that already exist, and changes them only when the whole text is valid.
 * The error pointer must not be null, because failures write through it.
 */
#include "game/services/ServiceSettings.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/platform/Resources.h"

namespace gulliver {
namespace {

using nlohmann::json;

// Holds a sticky error: after the first failure the reading methods return at once, so
// ParseServiceSettings can list its reads without a check after each, and the first message is the
// one kept. It refers to the parsed root, which must outlive it.
struct Reader {
    const json& root;
    std::string* error;
    bool ok = true;

    // Null means either an absent optional section or a failure; ok tells which. String and Number
    // accept null and do nothing.
    const json* Section(const char* name, bool required) {
        if (!ok) return nullptr;
        auto it = root.find(name);
        if (it == root.end()) {
            if (required) Fail(std::string("\"") + name + "\" is missing");
            return nullptr;
        }
        if (!it->is_object()) {
            Fail(std::string("\"") + name + "\" is not an object");
            return nullptr;
        }
        return &*it;
    }
    void String(const json* sec, const char* secName, const char* key, std::string& out) {
        if (!ok || !sec) return;
        auto it = sec->find(key);
        if (it == sec->end() || !it->is_string() || it->get<std::string>().empty())
            return Fail(std::string("\"") + secName + "." + key + "\" must be a non-empty string");
        out = it->get<std::string>();
    }
    // Optional numbers keep their default; lo <= v <= hi (or v > lo when open).
    void Number(const json* sec, const char* secName, const char* key, double& out, double lo, double hi, bool openLow = false) {
        if (!ok || !sec) return;
        auto it = sec->find(key);
        if (it == sec->end()) return;
        if (!it->is_number()) return Fail(std::string("\"") + secName + "." + key + "\" is not a number");
        const double v = it->get<double>();
        // With openLow the lower limit itself is refused: a length of 0 fails in the range over 0
        // to 3600, while a delay of 0 passes.
        if (!(openLow ? v > lo : v >= lo) || v > hi) {
            std::ostringstream m;
            m << "\"" << secName << "." << key << "\" = " << v << " is out of range (" << (openLow ? "over " : "")
              << lo << " to " << hi << ")";
            return Fail(m.str());
        }
        out = v;
    }
    void Fail(std::string why) {
        if (ok) *error = std::move(why);
        ok = false;
    }
};

bool ParseNumber(const std::string& s, double* out) {
    if (s.empty()) return false;
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    // strtod sets errno on overflow but does not clear it, hence the reset above. The end test
    // refuses trailing text such as 0.5x, and isfinite refuses inf and nan, which strtod accepts
    // as numbers.
    if (errno != 0 || end != s.c_str() + s.size() || !std::isfinite(v)) return false;
    *out = v;
    return true;
}

}  // namespace

std::optional<ServiceSettings> ParseServiceSettings(const std::string& text, std::string* error) {
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        *error = "not valid JSON";
        return std::nullopt;
    }
    if (!root.is_object()) {
        *error = "not a JSON object";
        return std::nullopt;
    }
    ServiceSettings s;
    Reader r{root, error};
    if (auto it = root.find("adNetwork"); it != root.end()) {
        if (!it->is_string() || (*it != "none" && *it != "test")) r.Fail("\"adNetwork\" must be \"none\" or \"test\"");
        else s.adNetwork = it->get<std::string>();
    }
    if (auto it = root.find("webPage"); r.ok && it != root.end()) {
        // A value that is not a string becomes a dash, which fails the prefix test below and so
        // gets the same message as a bad address.
        const std::string page = it->is_string() ? it->get<std::string>() : std::string("-");
        const bool plain = std::none_of(page.begin(), page.end(), [](unsigned char c) { return c <= ' ' || c == 0x7f; });
        // The prefix is 8 characters long, so a page must have more than that; an empty page is
        // allowed and means none.
        if (!page.empty() && (page.rfind("https://", 0) != 0 || page.size() <= 8 || !plain))
            r.Fail("\"webPage\" must be an https:// address, or empty for none");
        else s.webPage = page;
    }
    const json* m = r.Section("mediation", true);
    r.String(m, "mediation", "sdkKey", s.adUnits.MaxSdkKey);
    r.String(m, "mediation", "interstitialAdUnitId", s.adUnits.InterstitialAdUnitId);
    r.String(m, "mediation", "rewardedAdUnitId", s.adUnits.RewardedAdUnitId);
    r.String(m, "mediation", "bannerAdUnitId", s.adUnits.BannerAdUnitId);
    r.String(m, "mediation", "appOpenAdUnitId", s.adUnits.AppOpenAdUnitId);
    const json* a = r.Section("attribution", true);
    r.String(a, "attribution", "levelStartToken", s.tokens.levelStart);
    r.String(a, "attribution", "levelWinToken", s.tokens.levelWin);
    r.String(a, "attribution", "levelLoseToken", s.tokens.levelLose);
    r.String(a, "attribution", "interstitialToken", s.tokens.interstitial);
    r.String(a, "attribution", "rewardedShowToken", s.tokens.rewardedShow);
    r.String(a, "attribution", "rewardedToken", s.tokens.rewarded);
    r.String(a, "attribution", "adRevenueSource", s.tokens.adRevenueSource);
    TestNetworkSettings& t = s.testNetwork;
    if (const json* n = r.Section("testNetwork", false)) {
        r.Number(n, "testNetwork", "fill", t.fill, 0, 1);
        r.Number(n, "testNetwork", "delay", t.delay, 0, 3600);
        r.Number(n, "testNetwork", "length", t.length, 0, 3600, true);
        r.Number(n, "testNetwork", "initDelay", t.initDelay, 0, 3600);
        r.Number(n, "testNetwork", "bannerRefresh", t.bannerRefresh, 0, 3600, true);
        // String insists on its key, so the name is looked for first to keep it optional.
        if (r.ok && n->contains("networkName")) r.String(n, "testNetwork", "networkName", t.networkName);
        if (r.ok && n->contains("revenue")) {
            const json& rev = n->at("revenue");
            // After this failure ok is false, so the Number calls return before they search a
            // value that is not an object.
            if (!rev.is_object()) r.Fail("\"testNetwork.revenue\" is not an object");
            r.Number(&rev, "testNetwork.revenue", "interstitial", t.revenueInterstitial, 0, 100);
            r.Number(&rev, "testNetwork.revenue", "rewarded", t.revenueRewarded, 0, 100);
            r.Number(&rev, "testNetwork.revenue", "banner", t.revenueBanner, 0, 100);
            r.Number(&rev, "testNetwork.revenue", "appOpen", t.revenueAppOpen, 0, 100);
        }
        if (r.ok && n->contains("seed")) {
            const json& seed = n->at("seed");
            // The parser stores whole numbers without a minus sign as unsigned, so -1 and 1.0 are
            // both refused.
            if (!seed.is_number_unsigned()) r.Fail("\"testNetwork.seed\" is not a whole number of 0 or more");
            else t.seed = seed.get<std::uint64_t>();
        }
    }
    if (const json* rc = r.Section("remoteConfig", false))
        r.Number(rc, "remoteConfig", "timeout", s.remoteConfigTimeout, 0, 600, true);
    if (!r.ok) return std::nullopt;
    return s;
}

std::optional<ServiceSettings> LoadServiceSettings(std::string* error) {
    const auto text = engine::Resources::LoadText(kServiceSettingsResource);
    if (!text) {
        *error = std::string(kServiceSettingsResource) + ".json is missing from " + engine::Resources::Root().string();
        return std::nullopt;
    }
    auto s = ParseServiceSettings(*text, error);
    // The parser's message is read back and gets the resource name in front.
    if (!s) *error = std::string(kServiceSettingsResource) + ".json: " + *error;
    return s;
}

bool ApplyAdsFlag(const std::string& text, TestNetworkSettings& into, std::string* error) {
    if (text == "test") return true;
    if (text == "off") {
        into.fill = 0;
        return true;
    }
    // Entries are gathered in a copy, so fill=0.5,delay=-1 fails at its second entry and leaves
    // the caller's settings as they were. A repeated name keeps its last value.
    TestNetworkSettings out = into;
    std::stringstream in(text);
    std::string item;
    bool any = false;
    while (std::getline(in, item, ',')) {
        const auto eq = item.find('=');
        double v = 0;
        // The split is at the first equals sign, so both fill= and fill=1=2 are refused: what
        // follows is empty or not a number.
        if (eq == std::string::npos || !ParseNumber(item.substr(eq + 1), &v)) {
            *error = "\"" + item + "\" is not name=number (fill=F, delay=S, length=S, test, none or off)";
            return false;
        }
        const std::string name = item.substr(0, eq);
        if (name == "fill") {
            if (v < 0 || v > 1) {
                *error = "fill " + item.substr(eq + 1) + " is not between 0 and 1";
                return false;
            }
            out.fill = v;
        } else if (name == "delay") {
            if (v < 0) {
                *error = "delay " + item.substr(eq + 1) + " is negative";
                return false;
            }
            out.delay = v;
        } else if (name == "length") {
            if (v <= 0) {
                *error = "length " + item.substr(eq + 1) + " is not positive";
                return false;
            }
            out.length = v;
        } else {
            *error = "unknown setting \"" + name + "\" (fill, delay, length; or test, none, off)";
            return false;
        }
        any = true;
    }
    // getline yields no item after a final comma, so that empty entry is looked for in the text
    // itself. Testing any first also keeps back() from being called on an empty text.
    if (!any || text.back() == ',') {
        *error = "\"" + text + "\" has an empty entry";
        return false;
    }
    into = out;
    return true;
}

}  // namespace gulliver

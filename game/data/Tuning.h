#pragma once
// Tuning files: four files, one loader. assets/tuning.json holds the play scene's own values
// (slider range, drag sensitivity, cameras, skies, template shapes of the road); the characters'
// and obstacles' values (sizes, speeds, jump power, bodies) live in assets/tuning_characters.json,
// tuned by whoever owns the characters; assets/layout.json holds the screens' rectangles and
// looks, one section per panel (see PanelLayout); assets/shop.json the economy's prices and ad
// counts of the shop's items; assets/authoring.json the authoring scene's layout; assets/input.json which key or
// button does what (the input map). All are read here, once per process, and
// reached by dotted paths: Tuning::Float("play.slider.maxValue"),
// Tuning::Float("characters.player.speed"), Tuning::Vec2("layout.ProgressPanel.btnClaim.pos").
// A missing file, malformed text or missing key throws TuningError naming the file and the key.
#include <stdexcept>
#include <string>
#include <string_view>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

namespace gulliver {

struct TuningError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Tuning {
    // "play.<path>" reads tuning.json, "characters.<path>" tuning_characters.json, "layout.<path>"
    // layout.json, "shop.<path>" shop.json, "authoring.<path>" authoring.json, "input.<path>" input.json. A number in the path
    // picks an entry of a list: "play.cameras.run.0.size".
    static const nlohmann::json& At(std::string_view dottedPath);
    static bool Has(std::string_view dottedPath);  // the file must exist; the value need not
    static float Float(std::string_view dottedPath);
    static int Int(std::string_view dottedPath);
    static bool Bool(std::string_view dottedPath);
    static glm::vec2 Vec2(std::string_view dottedPath);  // a JSON array of two numbers
    static glm::vec3 Vec3(std::string_view dottedPath);  // a JSON array of three numbers
    static glm::vec4 Vec4(std::string_view dottedPath);  // four numbers: a colour with its alpha
    static std::string String(std::string_view dottedPath);

    // Reads the files again (after Resources::SetRoot, or for a test that swaps the texts).
    static void Reload();
    // Replaces one file's text for this process ("play", "characters", "layout", "shop", "authoring" or "input"); for tests.
    static void SetText(std::string_view file, std::string_view jsonText);
    static void ResetTexts();  // back to the shipped files
};

}  // namespace gulliver

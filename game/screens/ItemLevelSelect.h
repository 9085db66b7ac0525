#pragma once
// One entry of the level list: pressed, it starts its level at once.
#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace gulliver {

class JustButton;

class ItemLevelSelect final : public engine::Component {
public:
    int id = 0;                          // the level the entry starts
    std::filesystem::path customFile;    // or a level of one's own (the list's Custom entries)
    std::function<void(const std::string&)> onRefused;  // a custom level that fails the check: why
    engine::Ref<engine::Text> txtLevel;  // id in decimal
    engine::Ref<JustButton> btnChose;

    void Start() override;
    void BtnChose_OnClick();
};

}  // namespace gulliver

#pragma once
// The My Levels tab of the editor: the level files in <data folder>/levels/, each with its last
// check, to open, duplicate, rename (to the name field's name) or delete (on a second press).
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace gulliver {

class JustButton;

class MyLevels final : public engine::Component {
public:
    struct Row {
        engine::GameObject* go = nullptr;
        engine::Ref<engine::Text> txt;
        engine::Ref<JustButton> open, copy, rename, remove;
    };
    std::vector<Row> rows;  // the rows shown, top first
    engine::Ref<engine::Text> txtHeader;

    std::function<void(const std::filesystem::path&)> onOpen;  // the editor opens the file
    std::function<std::string()> newName;                       // the name field's text
    std::function<void(const std::string&)> say;                // the message box

    void Start() override;
    void Refresh();  // the folder read again
    void Scroll(int by);
    const std::vector<std::filesystem::path>& files() const { return files_; }

private:
    void Duplicate(std::size_t i);
    void Rename(std::size_t i);
    void Delete(std::size_t i);
    std::size_t FileOf(std::size_t row) const { return static_cast<std::size_t>(first_) + row; }

    std::vector<std::filesystem::path> files_;
    int first_ = 0;
    std::filesystem::path pendingDelete_;
};

}  // namespace gulliver

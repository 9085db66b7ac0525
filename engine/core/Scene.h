#pragma once
// Scenes are registered builders; loading one replaces the current scene at the end of the frame.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

class Scene {
public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    std::vector<GameObject*> GetRootGameObjects() const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

private:
    friend class Engine;
    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<GameObject>> objects_;  // every object, in creation order
};

struct SceneManager {
    using Builder = std::function<void(Scene&)>;
    // Build index = order of registration.
    static int Register(const std::string& name, Builder builder);
    static void LoadScene(const std::string& name);  // at the end of this frame
    static void LoadScene(int buildIndex);
    static Scene& GetActiveScene();
    static int sceneCountInBuildSettings();
};

}  // namespace engine

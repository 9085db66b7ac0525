#pragma once
// Pictures of the game's own models for the screens: the mesh renderers under an object, lit as
// the play scene lights them and drawn by a small rasterizer into a UI image. A shop cell, the
// shop's turning preview and the treasure chests show the very models the game draws, in the
// window and headless alike.
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"
#include "engine/ui/UiDraw.h"

namespace engine {
class GameObject;
class MeshRenderer;
}  // namespace engine

namespace gulliver::shop {

struct PictureMesh {
    engine::MeshPtr mesh;
    glm::mat4 model{1.f};  // in the space of the object the meshes were gathered from
    glm::vec4 color{1.f};  // alpha below 1 draws it see-through
    bool unlit = false;
};

struct GatherRules {
    std::function<bool(const engine::GameObject&)> include;  // which objects below root; null: the active ones
    std::function<void(const engine::MeshRenderer&, PictureMesh&)> adjust;  // null: as the renderer draws it
};
// Every mesh renderer at and under root on the objects the rules include (root itself may be
// inactive: a model kept out of the scene's view), placed relative to root.
std::vector<PictureMesh> Gather(const engine::GameObject& root, const GatherRules& rules = {});

struct PictureCamera {
    glm::vec3 direction{-0.3f, -0.22f, -1.f};  // the way the camera looks; the models face +z
    float fieldOfView = 18;                     // degrees
    float turn = 0;                             // degrees the model is turned about its up axis
    // The box kept in frame; when min > max, the meshes' own bounds. A fixed box keeps a turning
    // model the same size from picture to picture.
    glm::vec3 frameMin{1.f}, frameMax{-1.f};
    float margin = 0.06f;         // of the picture's smaller side, kept free on every side
    int supersample = 2;          // samples per pixel side: smooth edges
    glm::vec4 outline{0.f};       // a rim of this colour around the shape; alpha 0: none
    float outlineWidth = 0;       // in pixels of the picture
};

// Draws the meshes into img, which keeps its size; transparent where nothing is drawn. The
// version of img is raised, so the renderer uploads it again.
void Paint(engine::UiImage& img, const std::vector<PictureMesh>& meshes, const PictureCamera& camera);
// The same, drawn only when something first asks for the pixels (a headless run never does).
void PaintLater(engine::UiImage& img, std::vector<PictureMesh> meshes, const PictureCamera& camera);

// A new image of that size with the meshes drawn when it is first shown.
std::shared_ptr<engine::UiImage> Picture(int width, int height, std::vector<PictureMesh> meshes,
                                         const PictureCamera& camera);

}  // namespace gulliver::shop

/*
 * Builds a fixed scene from engine objects: sky and fog, a sun, a striped road over open ground, a
 * simple figure, looping confetti and a camera. Piece makes the visible meshes; the light,
 * particles and camera are added to objects of their own. Nothing is returned, as the objects are
 * created through the engine's NewObject.
 */
#include "app/gulliver_preview.h"

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Themes.h"

namespace gulliver {
namespace {

// Position and scale are local, so they are relative to parent when one is given and to the scene
// otherwise.
engine::GameObject* Piece(const char* name, const engine::MeshPtr& mesh, const engine::MaterialPtr& mat, glm::vec3 pos,
                          glm::vec3 scale = glm::vec3(1.f), engine::Transform* parent = nullptr) {
    engine::GameObject* go = engine::NewObject(name, parent);
    go->transform().localPosition(pos);
    go->transform().localScale(scale);
    go->AddComponent<engine::MeshRenderer>(mesh, mat);
    return go;
}

}  // namespace

void BuildPreviewScene() {
    using namespace engine;
    RenderSettings::skybox = themes::Sky(1);
    RenderSettings::fog = true;

    GameObject* sun = NewObject("Directional Light");
    sun->transform().rotation(Euler(50, -30, 0));
    sun->AddComponent<Light>();

    const auto box = meshes::Box();
    const auto ground = MakeMaterial("Ground", {0.55f, 0.82f, 0.5f, 1.f});
    const auto stripe = MakeMaterial("Stripe", {1.f, 1.f, 1.f, 1.f});
    Piece("Ground", meshes::Plane({400, 400}), ground, {0, -1.2f, 150});
    for (int t = 0; t < 40; ++t) {
        // Centres run from z = -10 to 224 in steps of 6, the same as each road piece's z scale, so
        // unit boxes meet end to end without gaps. The stripe, 0.02 high and centred at 0.01, then
        // rests on the road's top at y = 0.
        const float z = -10.f + 6.f * static_cast<float>(t);
        Piece("Road", box, themes::Road(1), {0, -0.6f, z}, {8, 1.2f, 6});
        Piece("Stripe", box, stripe, {0, 0.01f, z}, {0.3f, 0.02f, 2.5f});
    }

    // A stand-in runner: body, head, and a cube to its side.
    const auto body = MakeMaterial("Body", {1.f, 0.42f, 0.25f, 1.f});
    // The body and head are children of this object, so moving it moves both; the head at local
    // (0, 2, 0) stands at (0, 2, 4). The cube has no parent and stays where it is.
    GameObject* runner = NewObject("Runner");
    runner->transform().position({0, 0, 4});
    Piece("Model Body", meshes::Capsule(0.5f, 1.6f), body, {0, 0.8f, 0}, glm::vec3(1.f), &runner->transform());
    Piece("Model Head", meshes::Sphere(0.42f), MakeMaterial("Skin", {1.f, 0.85f, 0.7f, 1.f}), {0, 2.f, 0}, glm::vec3(1.f),
          &runner->transform());
    Piece("Test Cube", meshes::RoundedBox({1.4f, 1.4f, 1.4f}, 0.2f), MakeMaterial("Cube", {0.3f, 0.55f, 1.f, 1.f}),
          {-2.5f, 0.7f, 10}, glm::vec3(1.f));

    GameObject* fx = NewObject("Confetti");
    fx->transform().position({2.5f, 0.5f, 14});
    auto* confetti = fx->AddComponent<ParticleSystem>();
    particles::Confetti(*confetti);
    // Set after the preset, so looping holds whatever the preset chose, and before Play starts the
    // effect.
    confetti->loop = true;
    confetti->Play();

    GameObject* cam = NewObject("Main Camera");
    // The camera sits behind the runner and looks along +z, dropping 6.5 over a distance of 16,
    // about 22 degrees downwards.
    const View v = View::LookAt({0, 8, -8}, {0, 1.5f, 8});
    cam->transform().position(v.position);
    cam->transform().rotation(v.rotation);
    cam->AddComponent<Camera>();
}

}  // namespace gulliver

#pragma once
// Draws a mesh with a material at its object's transform.
#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Registry.h"

namespace engine {

class MeshRenderer final : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(MeshPtr m, MaterialPtr mat) : mesh(std::move(m)), material(std::move(mat)) {}
    ~MeshRenderer() override { Registry<MeshRenderer>::Remove(this); }

    MeshPtr mesh;
    MaterialPtr material;  // shared: changing it changes every renderer that holds it

    void OnEnable() override { Registry<MeshRenderer>::Add(this); }
    void OnDisable() override { Registry<MeshRenderer>::Remove(this); }

private:
    friend class Registry<MeshRenderer>;
    int registryIndex_ = -1;
};

}  // namespace engine

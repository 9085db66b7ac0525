#pragma once
// Draws a mesh with a material at its object's transform.
#include <cstdint>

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

    // Whether the last frame the renderer gathered draws it (live and inside the view).
    bool isVisible() const { return drawnFrame_ != 0 && drawnFrame_ == gatheredFrames_ && isActiveAndEnabled(); }

private:
    friend class Registry<MeshRenderer>;
    friend class Renderer;
    int registryIndex_ = -1;
    std::uint64_t drawnFrame_ = 0;                 // the gathered frame that last drew it
    static inline std::uint64_t gatheredFrames_ = 0;  // frames gathered by any renderer
};

}  // namespace engine

#pragma once
// A template for each kind of piece the play scene lays by z (game/levels/ObstacleKind.h), by
// kind: what the template families fill and the play controller copies, once per value.
#include <array>
#include <cstddef>

#include "engine/core/Template.h"
#include "game/levels/ObstacleKind.h"

namespace gulliver {

struct KindTemplates {
    std::array<engine::TemplateRef, kObstacleKindCount + 1> of;  // by kind's value; none for a kind not laid by z

    engine::TemplateRef& operator[](ObstacleKind k) { return of[static_cast<std::size_t>(k)]; }
    const engine::TemplateRef& operator[](ObstacleKind k) const { return of[static_cast<std::size_t>(k)]; }
};

}  // namespace gulliver

#pragma once
// The three looks of the road: a gradient sky and a road colour per theme (1 to 3).
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"

namespace engine::themes {

SkyPtr Sky(int theme);        // themes outside 1..3 get theme 1
MaterialPtr Road(int theme);  // shared: one material per theme for every road piece

}  // namespace engine::themes

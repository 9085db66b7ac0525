#include "engine/render/Themes.h"

#include <algorithm>
#include <array>

namespace engine::themes {
namespace {

int Index(int theme) { return theme >= 1 && theme <= 3 ? theme - 1 : 0; }

}  // namespace

SkyPtr Sky(int theme) {
    static const std::array<SkyPtr, 3> skies = [] {
        auto day = std::make_shared<SkyMaterial>();  // clear blue day
        day->top = {0.27f, 0.56f, 0.96f};
        day->horizon = {0.78f, 0.91f, 1.f};
        day->bottom = {0.62f, 0.78f, 0.93f};
        auto dusk = std::make_shared<SkyMaterial>();  // pink and peach evening
        dusk->top = {0.93f, 0.44f, 0.62f};
        dusk->horizon = {1.f, 0.84f, 0.66f};
        dusk->bottom = {0.96f, 0.68f, 0.6f};
        auto mint = std::make_shared<SkyMaterial>();  // fresh mint morning
        mint->top = {0.2f, 0.74f, 0.7f};
        mint->horizon = {0.84f, 0.98f, 0.9f};
        mint->bottom = {0.6f, 0.86f, 0.8f};
        // The game's camera looks down on the road: the gradient sits low so the frame shows it.
        for (auto* s : {day.get(), dusk.get(), mint.get()}) {
            s->topElevation = 14.f;
            s->bottomElevation = 10.f;
        }
        return std::array<SkyPtr, 3>{day, dusk, mint};
    }();
    return skies[static_cast<size_t>(Index(theme))];
}

MaterialPtr Road(int theme) {
    static const std::array<MaterialPtr, 3> roads{
        MakeMaterial("Road_1", {0.62f, 0.68f, 0.8f, 1.f}),
        MakeMaterial("Road_2", {0.93f, 0.66f, 0.5f, 1.f}),
        MakeMaterial("Road_3", {0.64f, 0.56f, 0.86f, 1.f}),
    };
    return roads[static_cast<size_t>(Index(theme))];
}

}  // namespace engine::themes

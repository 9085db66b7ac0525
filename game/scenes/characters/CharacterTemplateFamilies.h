#pragma once
// The families of the characters' and obstacles' templates, one source file each;
// MakeCharacterTemplates gathers them.
#include "game/scenes/characters/CharacterTemplates.h"

namespace gulliver {

// WallTemplate.cpp
engine::TemplateRef MakeWallTemplate(const CharacterTuning& t);
// CarTemplates.cpp: the big car and the mini car.
void MakeCarTemplates(CharacterTemplates& out, const CharacterTuning& t);
// CrowdTemplates.cpp: the small bot with its death puff, and the holding zone of a crowd of them.
void MakeCrowdTemplates(CharacterTemplates& out, const CharacterTuning& t);
// KeyTemplate.cpp
engine::TemplateRef MakeKeyTemplate();
// WaterTemplate.cpp
engine::TemplateRef MakeWaterTemplate(const CharacterTuning& t);

}  // namespace gulliver

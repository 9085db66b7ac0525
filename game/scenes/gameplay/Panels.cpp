/*
 * Runs the builders in PanelRows() in two passes, picked by each row's stage and kept in table
 * order; the first returns a new PanelsBuilt, the late one fills the PanelsBuilt it is handed.
 */
#include "game/scenes/gameplay/Panels.h"

namespace gulliver {

namespace {

void BuildStage(const PlayCanvas& canvas, const CharacterTuning& ct, PanelStage stage, PanelsBuilt& built) {
    PanelBuild b{canvas, ct, built};
    for (const PanelRow& row : PanelRows())
        if (row.stage == stage) row.build(b);
}

}  // namespace

PanelsBuilt BuildPanels(const PlayCanvas& canvas, const CharacterTuning& ct) {
    PanelsBuilt built;
    BuildStage(canvas, ct, PanelStage::BeforeRunners, built);
    return built;
}

void BuildLatePanels(const PlayCanvas& canvas, const CharacterTuning& ct, PanelsBuilt& built) {
    BuildStage(canvas, ct, PanelStage::AfterPlay, built);
}

}  // namespace gulliver

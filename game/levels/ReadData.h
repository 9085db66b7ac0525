#pragma once
// Loads the progress record when the play scene starts, then the five level files of the
// current block; keeps their entries for the level builder and the level strip.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/data/Session.h"
#include "game/levels/LevelFile.h"
#include "game/levels/Road.h"

namespace gulliver {

class ReadData final : public engine::Component {
public:
    inline static ReadData*& Instance = Session::Current().readData;  // the registered loader

    std::vector<Road> listRoad;  // the file the current level plays (see ok)
    std::vector<Road> listRoad_1, listRoad_2, listRoad_3, listRoad_4, listRoad_5;  // the block, in file order; empty for a bad file
    std::string str;             // text of the block file read last

    // Whether listRoad holds a buildable level. When the level's own file is bad, listRoad holds
    // file 1 instead (ok stays true); when file 1 is bad too, listRoad is empty and ok is false.
    bool ok = false;
    int playedFile = 0;  // number of the file in listRoad; 0 when none
    std::string error;   // the faults found by the last reload, one line each; empty when none
    PieceCheck pieces;   // what the builder refuses of a file's pieces (the scene sets it); none: form only

    void ReloadData();
    // The text of <data folder>/Resources/<pathData>; nothing when missing or when the path
    // would leave that folder.
    static std::optional<std::string> LoadFileData(const std::string& pathData);

    std::vector<Road>& ListOfSlot(int slot);  // 0..4 -> listRoad_1..listRoad_5

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace gulliver

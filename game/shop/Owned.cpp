/*
 * Answers and records ownership of shop items from two lists per kind: the home display's working
 * copy, read first while a UIController exists, and the game record otherwise.
 */
#include "game/shop/Owned.h"

#include <algorithm>
#include <vector>

#include "game/data/DataUseInGame.h"
#include "game/screens/UIController.h"

namespace gulliver {

namespace {

struct Lists {
    std::vector<int>* working = nullptr;  // the home display's copy, when there is one
    std::vector<int>* record = nullptr;
};

Lists ListsOf(int kind) {
    GameData& d = DataUseInGame::gameData;
    UIController* ui = UIController::instance.get();
    if (kind == 0) return {ui ? &ui->listBodyHaving : nullptr, &d.havingColor};
    if (kind == 1) return {ui ? &ui->listHeadhaving : nullptr, &d.havingHead};
    // An unknown kind yields two null lists: IsOwned says false and AddOwned does nothing.
    return {};
}

}  // namespace

bool IsOwned(int kind, int id) {
    const Lists l = ListsOf(kind);
    const std::vector<int>* list = l.working ? l.working : l.record;
    return list && std::find(list->begin(), list->end(), id) != list->end();
}

void AddOwned(int kind, int id) {
    const Lists l = ListsOf(kind);
    if (!l.record) return;
    // Both lists get the ID, since IsOwned reads only one of them.
    if (l.working) l.working->push_back(id);
    l.record->push_back(id);
    GameData& d = DataUseInGame::gameData;
    if (kind == 0 && id == d.currentNewItemID) d.currentNewItemID = -1;
}

}  // namespace gulliver

/*
 * Moves the current handler into a new one that replaces it, forming a chain where an empty link
 * counts as unhandled.
 */
#include "game/screens/PopupBack.h"

#include <utility>

#include "game/screens/BackButton.h"

namespace gulliver {

void AskFirstOnBack(BackButton& back, std::function<bool()> closeIfOpen) {
    back.closeTopmostPopup = [first = std::move(closeIfOpen), next = std::move(back.closeTopmostPopup)] {
        if (first && first()) return true;
        return next ? next() : false;
    };
}

}  // namespace gulliver

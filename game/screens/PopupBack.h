#pragma once
// Hands the back button one more popup: it is asked before the popups handed earlier (it is drawn
// over them), and they are asked only when it did nothing.
#include <functional>

namespace gulliver {

class BackButton;

// closeIfOpen: true when it took the back press.
void AskFirstOnBack(BackButton& back, std::function<bool()> closeIfOpen);

}  // namespace gulliver

#include "game/screens/RateUsPanel.h"

#include <chrono>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/Config.h"
#include "game/data/DataUseInGame.h"
#include "game/play/RunLog.h"
#include "game/services/StorePage.h"
#include "game/widgets/JustButton.h"

namespace gulliver {

void RateUsPanel::Start() {
    if (btnClose) btnClose->gameObject().SetActive(false);
    // Each listener holds its own k, counted from 1: the third star calls RateScore(3), which
    // lights indices 0, 1 and 2.
    for (size_t i = 0; i < btnStars.size(); ++i)
        if (btnStars[i]) btnStars[i]->onClick.AddListener([this, k = static_cast<int>(i) + 1] { RateScore(k); });
    Invoke(&RateUsPanel::TurnOnBtnClose, kCloseDelay);
}

void RateUsPanel::TurnOnBtnClose() {
    closable_ = true;
    if (!btnClose) return;
    btnClose->gameObject().SetActive(true);
    btnClose->onClick.AddListener([this] { Close(); });
}

void RateUsPanel::Close() {
    DataUseInGame::isRate = true;
    gameObject().SetActive(false);
}

void RateUsPanel::RateScore(int index) {
    for (size_t i = 0; i < btnStars.size(); ++i)
        if (btnStars[i])
            if (auto* img = dynamic_cast<engine::Image*>(btnStars[i]->graphic()))
                img->sprite = static_cast<int>(i) < index ? starOn : starOff;
    if (txtBody) txtBody->text = textRated;
    // A second star before the page opens changes the stars, not how often the page opens.
    CancelInvoke(&RateUsPanel::ShowRateUsInApp);
    Invoke(&RateUsPanel::ShowRateUsInApp, kStoreDelay);
    // Recorded at the press, before the page is tried, so the rating stands even if no store
    // opens.
    Config::SetRate();
}

// The popup says what became of the page only once the opener has answered: until then it says
// the store opens in a moment.
void RateUsPanel::ShowRateUsInApp() {
    storeAnswer_ = store_page::Open(store_page::Address());
    Update();  // an opener that answered at once is told in the same frame
}

void RateUsPanel::Update() {
    if (!storeAnswer_.valid() || storeAnswer_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    const bool opened = storeAnswer_.get();
    RunLog::Emit(opened ? "store page opened" : "store page not opened");
    if (txtBody) txtBody->text = opened ? textOpened : textNoStore;
}

bool RateUsPanel::Back() {
    if (!gameObject().activeInHierarchy()) return false;
    if (closable_) Close();
    return true;
}

}  // namespace gulliver

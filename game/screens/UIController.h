#pragma once
// The home display of the play scene: balances, level strip, home buttons. Here is what the
// run calls of it; the full home screen grows on this.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Canvas;
class Camera;
class Text;
}  // namespace engine

namespace gulliver {

class JustButton;
class ReadData;

class UIController final : public engine::Component {
public:
    static inline engine::Ref<UIController> instance;

    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::Camera> uiCam;          // draws the canvas in camera mode
    engine::Ref<JustButton> btnShop;
    engine::Ref<JustButton> btnCheat;
    engine::Ref<engine::Text> txtCoin;          // userDiamond
    engine::Ref<engine::Text> txtTicket;        // userTicket
    engine::Ref<engine::GameObject> topUI;      // hidden when the result is shown
    engine::Ref<engine::GameObject> levelProcess;  // the level strip; hidden when the run starts
    engine::Ref<ReadData> readData;
    std::vector<int> listBodyHaving;            // working copy of havingColor
    std::vector<int> listHeadhaving;            // working copy of havingHead

    void Awake() override;
    void Start() override;

    void SetButtonState(bool i);
    void TurnOffTopUI();
    void SetCam(bool i);
    void UpdateCoinAndTicket();
};

}  // namespace gulliver

#include "game/screens/ServicesObject.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/screens/TestAdView.h"
#include "game/services/AdsController.h"
#include "game/services/FirebaseManager.h"
#include "game/services/local/TestAdNetwork.h"

namespace gulliver {

void StartServicesObject() {
    if (AdsController::instance) return;
    engine::GameObject* go = engine::NewObject("AdsController");
    engine::DontDestroyOnLoad(go);
    // Analytics first: the facade reports its ads to it from its first frame.
    go->AddComponent<FirebaseManager>();
    go->AddComponent<AdsController>();
    if (TestAdNetwork::Current()) BuildTestAdView();
}

}  // namespace gulliver

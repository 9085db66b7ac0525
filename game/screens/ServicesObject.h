#pragma once
// The ads facade and the analytics component, on one object that survives every scene load,
// and the test ads' screen when the test ad network serves the ads. Made once per run: by the
// loading scene, or by the simulator when it starts in the play scene.
namespace gulliver {

void StartServicesObject();

}  // namespace gulliver

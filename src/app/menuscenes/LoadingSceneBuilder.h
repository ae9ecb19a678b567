#pragma once

#include "app/menuscenes/MenuSceneSettings.h"

namespace qr {

class Scene;

// Builds the loading scene: the managers kept across loads that must exist before the remote
// read (ABTestManager first, then the scene flow, analytics, sound and the banner background),
// the tip and the progress bar, and the LoadScreenManager that loads build position 1.
void BuildLoadingScene(Scene& scene, const MenuSceneSettings& settings);

}  // namespace qr

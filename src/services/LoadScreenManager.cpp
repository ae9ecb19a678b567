/*
 * Runs the loading screen as one coroutine launched from Start, so its waits are spread over
 * frames instead of blocking. Readiness is polled rather than listened for, and the load is then
 * polled frame by frame until its progress reaches 1.
 */
#include "services/LoadScreenManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneLoadOperation.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Log.h"
#include "engine/sequence/Wait.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "services/ABTestManager.h"
#include "services/PublisherServices.h"

namespace qr {

void LoadScreenManager::Start() {
  if (!tips.empty() && tipsText) {
    tipsText->SetText(
        tips[static_cast<size_t>(GetRandom().Range(0, static_cast<int>(tips.size())))]);
  }
  StartSequence(LoadAsyncOperation());
}

bool LoadScreenManager::IsRemoteConfigReady() {
  // Counts looks, not seconds: a build without the service still makes one look, so the counter
  // ends at 1.
  ++_readyChecks;
  // A build without publisher services has nothing to wait for.
  const PublisherServices* services = GetEngine().GetService<PublisherServices>();
  return services == nullptr || services->IsRemoteConfigReady();
}

Sequence LoadScreenManager::LoadAsyncOperation() {
  co_await Wait(addDelayTime);
  while (!IsRemoteConfigReady())
    co_await Wait(1.0f);
  if (ABTestManager* flags = ABTestManager::Instance()) flags->PullAndSetABTestValues();
  _operation = Scenes().LoadSceneAsync(kNextSceneBuildIndex);
  if (!_operation) {
    LogError("loading: no scene at build position {}", kNextSceneBuildIndex);
    co_return;
  }
  while (true) {
    const float progress = _operation->Progress();
    if (progressSlider) progressSlider->SetValue(progress);
    if (progress >= 1.0f) {
      // Pins the bar to exactly full in case the reported progress passed 1.
      if (progressSlider) progressSlider->SetValue(1.0f);
      co_return;
    }
    co_await NextFrame();
  }
}

}  // namespace qr

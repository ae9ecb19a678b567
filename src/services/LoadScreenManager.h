#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/sequence/Sequence.h"

namespace qr {

class SceneLoadOperation;
class Slider;
class Text;

// The loading screen: shows a random tip, waits for the remote configuration (one look a
// second, without limit), applies the remote flags and loads the scene at build position 1
// with a progress bar. The flags are applied before any object of the next scene exists, so
// what that scene creates (GameDatabase first of all) copies the remote values.
class LoadScreenManager : public Component {
 public:
  static constexpr int kNextSceneBuildIndex = 1;

  // Editor values.
  float addDelayTime = 0.5f;  // seconds waited before anything else
  Ref<Slider> progressSlider;
  Ref<Text> tipsText;

  QR_SCENE_REFERENCES(progressSlider, tipsText)
  std::vector<std::string> tips;

  void Start() override;

  // The running load, once it has begun (tests and the progress display read it).
  [[nodiscard]] const std::shared_ptr<SceneLoadOperation>& Operation() const { return _operation; }
  // Seconds-apart looks at the remote flag so far.
  [[nodiscard]] int ReadyChecks() const { return _readyChecks; }

 private:
  [[nodiscard]] Sequence LoadAsyncOperation();
  [[nodiscard]] bool IsRemoteConfigReady();

  // Shared with the scene manager, which advances it while this screen polls it.
  std::shared_ptr<SceneLoadOperation> _operation;
  int _readyChecks = 0;
};

}  // namespace qr

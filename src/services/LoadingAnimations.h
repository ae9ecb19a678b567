#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/sequence/Sequence.h"

namespace qr {

class MeshRenderer;

// The loading picture's zoom: from its close-up (the main texture's scale and offset as laid
// out) out to the whole texture, and back. Triggered by the loading scene's animation.
class LoadingAnimations : public Component {
 public:
  static constexpr float kZoomSeconds = 0.5f;
  static constexpr float kStepSeconds = 0.01f;

  Ref<MeshRenderer> rend;
  // Remembered at start.
  glm::vec2 mainTextureScale{1.0f};
  glm::vec2 mainTextureOffset{0.0f};

  void Start() override;

  void ExpendPicture();
  void PictureBackToDefault();

 private:
  [[nodiscard]] Sequence ZoomPictureLerp();
  void Apply(const glm::vec2& scale, const glm::vec2& offset);

  SequenceHandle _zoom;
};

}  // namespace qr

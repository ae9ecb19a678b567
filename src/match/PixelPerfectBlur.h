#pragma once

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace qr {

// Sets the strength of a blurred interface picture by the screen's shape, so the blur looks the
// same in pixels on either axis: "BlurX" and "BlurY" in texels of the picture.
class PixelPerfectBlur : public Component {
 public:
  static constexpr const char* kBlurX = "BlurX";
  static constexpr const char* kBlurY = "BlurY";

  float m_blurAmount = 0.0f;
  // The "Blur" material the picture on this object is drawn with.
  Material material{"Blur", "M_Blur"};

  void OnEnable() override;
  void SetPixelSize();

 private:
  bool _wasEnabled = false;
};

}  // namespace qr

/*
 * Splits one blur amount between the axes by the screen's aspect, on the first enabling or when
 * called.
 */
#include "match/PixelPerfectBlur.h"

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"

namespace qr {

void PixelPerfectBlur::OnEnable() {
  if (_wasEnabled) return;
  _wasEnabled = true;
  SetPixelSize();
}

void PixelPerfectBlur::SetPixelSize() {
  const Screen* screen = GetEngine().GetService<Screen>();
  const Screen fallback;
  const float a = (screen ? *screen : fallback).Aspect();
  // The longer side gets less: amount 4 gives BlurX 2 at aspect 2, BlurY 2 at aspect 0.5.
  if (a > 1.0f) {
    material.SetFloat(kBlurY, m_blurAmount);
    material.SetFloat(kBlurX, m_blurAmount / a);
  } else {
    material.SetFloat(kBlurY, m_blurAmount * a);
    material.SetFloat(kBlurX, m_blurAmount);
  }
}

}  // namespace qr

/*
 * Generates the six shared sprites in the constructor and keeps one skin per engine as a service.
 */
#include "engine/ui/UiSkin.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/ui/ProceduralSprites.h"

namespace qr {

UiSkin::UiSkin()
    : _panel(ProceduralSprites::RoundedRect(28.0f)),
      _button(ProceduralSprites::RoundedRect(20.0f)),
      _pill(ProceduralSprites::RoundedRect(30.0f)),
      _disc(ProceduralSprites::Circle(128)),
      _ring(ProceduralSprites::Ring(0.18f, 128)),
      _shadow(ProceduralSprites::SoftShadow(28.0f, 18.0f)) {}

// The first call adds the skin, which builds the sprites; later calls find it.
UiSkin& UiSkin::Of(Engine& engine) {
  if (auto* skin = engine.GetService<UiSkin>()) return *skin;
  return engine.AddService(std::make_unique<UiSkin>());
}

}  // namespace qr

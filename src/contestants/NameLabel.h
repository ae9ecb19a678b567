#pragma once

#include <string>

#include "engine/core/Component.h"

namespace qr {

// The text of a contestant's world-space name label (the label object turns to face the camera;
// see Pawn). Holds what the label shows; drawing it belongs to the interface layer.
class NameLabel : public Component {
 public:
  [[nodiscard]] const std::string& Text() const { return _text; }
  void SetText(std::string text) { _text = std::move(text); }

 private:
  std::string _text;
};

}  // namespace qr

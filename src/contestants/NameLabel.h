#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "contestants/NameLabelLayer.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace qr {

class Camera;
class Pawn;

// A contestant's name label, on the label object above the pawn's head (see Pawn). Every late
// frame it projects that object's position through the main camera and places its tag on the
// scene's NameLabelLayer there. The tag is hidden while the text is empty, the owner has
// fallen, the point is behind the camera, or the label object is inactive (HideNameCanvas), and
// while the engine's looks are hidden (Engine::LooksShown).
//
// The label's object comes after the pawn's own in the scene, and the pawn templates are
// instantiated after the camera manager, so by its late frame the pawn and the camera have both
// moved: the tag is placed where this frame draws the head.
class NameLabel : public Component {
 public:
  // The pawn whose name this is; its fall hides the label.
  Ref<Pawn> owner;
  // A computer-driven competitor's label: its plate carries the computer badge before the name.
  bool computer = false;

  [[nodiscard]] const std::string& Text() const { return _text; }
  void SetText(std::string text);

  // Whether the tag is on screen this frame, and where its bottom centre is (screen pixels from
  // the top left).
  [[nodiscard]] bool IsShown() const;
  [[nodiscard]] glm::vec2 ScreenPoint() const { return _screenPoint; }
  // Distance in front of the camera when last placed, scene units.
  [[nodiscard]] float Depth() const { return _depth; }
  [[nodiscard]] const NameTag& Tag() const { return _tag; }

  void LateUpdate() override;
  void OnDisable() override;
  // Hides the tag; the layer removes it (see NameLabelLayer).
  void OnDestroy() override;

 private:
  [[nodiscard]] const Camera* ViewingCamera();
  void EnsureTag();
  void ShowTag(bool visible);
  void FitPlate();

  std::string _text;
  NameTag _tag;
  Ref<Camera> _camera;
  bool _fitted = false;
  float _fittedScale = 0.0f;  // the text scale the plate was fitted at
  glm::vec2 _screenPoint{0.0f};
  float _depth = 0.0f;
};

}  // namespace qr

#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace qr {

class MeshRenderer;

// Runs the picture reveals on a screen, one after another: sketched, painted, then the mask
// sweeping left to right, top down, right to left and bottom up; each reveal takes
// `revealSeconds` and the finished picture stays `holdSeconds`. A new picture comes with each
// reveal when several are given. The materials are set by property name, as the game does.
class PictureRevealCycler : public Component {
 public:
  Ref<MeshRenderer> screen;
  Ref<MeshRenderer> mask;
  // The painting material ("PictureReveal") and the directional mask ("PictureMask").
  Material paintMaterial{"PictureReveal", "M_PaintReveal"};
  Material maskMaterial{"PictureMask", "M_MaskReveal"};
  std::vector<std::shared_ptr<Texture>> pictures;
  float revealSeconds = 5.0f;
  float holdSeconds = 1.5f;

  void Start() override;
  void Update() override;

 private:
  void BeginStep();

  int _step = -1;
  float _time = 0.0f;
};

}  // namespace qr

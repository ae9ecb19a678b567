/*
 * Cycles a screen through a fixed table of reveals. BeginStep picks the next step and picture and
 * sets up the materials; Update then moves one position value per frame, on the screen's material
 * for painted steps and on the mask's for the others, and calls BeginStep again after the hold.
 */
#include "showcase/PictureRevealCycler.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"

namespace qr {

namespace {

// The reveal of each step: painting style, or mask direction (side to side, reversed).
struct Step {
  bool painted;
  int paintingStyle;
  int sideToSide;
  int reversed;
};
constexpr Step kSteps[] = {
    {true, 0, 0, 0},   // sketched
    {true, 1, 0, 0},   // painted
    {false, 0, 1, 0},  // left to right
    {false, 0, 0, 1},  // up to down
    {false, 0, 1, 1},  // right to left
    {false, 0, 0, 0},  // down to up
};
constexpr int kStepCount = static_cast<int>(std::size(kSteps));

}  // namespace

void PictureRevealCycler::Start() {
  BeginStep();
}

void PictureRevealCycler::BeginStep() {
  // The step starts at -1, so the first call lands on 0; after 5 it wraps to 0.
  _step = (_step + 1) % kStepCount;
  _time = 0.0f;
  MeshRenderer* s = screen.Get();
  MeshRenderer* m = mask.Get();
  if (!s || pictures.empty()) return;
  // With four pictures, steps 4 and 5 show pictures 0 and 1 again.
  const std::shared_ptr<Texture>& picture = pictures[static_cast<size_t>(_step) % pictures.size()];
  const Step& step = kSteps[_step];
  if (step.painted) {
    // A copy per reveal, as the game takes one from its list.
    Material reveal = paintMaterial;
    reveal.SetInt("Boolean_IsPaintingStyle", step.paintingStyle);
    reveal.SetFloat("Vector1_PositionValue", -0.2f);
    reveal.SetTexture("Texture2D_Texture2D", picture);
    s->SetMaterial(std::move(reveal));
    if (m) m->gameObject().SetActive(false);
  } else {
    Material plain("Unlit", "M_Picture");
    plain.SetTexture(Material::kMainTexture, picture);
    s->SetMaterial(std::move(plain));
    if (m) {
      Material cover = maskMaterial;
      cover.SetInt("Boolean_IsSideToSide", step.sideToSide);
      cover.SetInt("Boolean_IsReversed", step.reversed);
      // Fully covering start, equal to what Update computes at t = 0: -0.2 + 1.2 * 1.
      cover.SetFloat("Vector1_PositionValue", 1.0f);
      m->SetMaterial(std::move(cover));
      m->gameObject().SetActive(true);
    }
  }
}

void PictureRevealCycler::Update() {
  if (_step < 0) return;
  _time += GetTime().DeltaTime();
  const float t = std::clamp(_time / revealSeconds, 0.0f, 1.0f);
  if (kSteps[_step].painted) {
    if (MeshRenderer* s = screen.Get()) {
      s->GetMaterial().SetFloat("Vector1_PositionValue", -0.2f + 1.2f * t);
    }
  } else if (MeshRenderer* m = mask.Get()) {
    // Runs opposite to the painted case, from 1.0 down to -0.2.
    m->GetMaterial().SetFloat("Vector1_PositionValue", -0.2f + 1.2f * (1.0f - t));
  }
  // With the default times a step lasts 5 + 1.5 = 6.5 seconds; during the hold the clamped t stays
  // at 1.
  if (_time >= revealSeconds + holdSeconds) BeginStep();
}

}  // namespace qr

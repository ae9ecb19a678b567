/*
 * Sets the sky's angle from the whole time since Start, not in steps, so irregular calls add no
 * drift: 10 s at speed 1.2 gives 12.
 */
#include "menu/Rotate_SkyBox.h"

#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"

namespace qr {

void Rotate_SkyBox::Start() {
  _startTime = GetTime().GameTime();
}

void Rotate_SkyBox::RotateSkyBox() {
  RenderSettings* settings = RenderSettings::Find(GetEngine());
  if (!settings) return;
  if (Material* sky = settings->Skybox())
    sky->SetFloat("_Rotation", (GetTime().GameTime() - _startTime) * RotateSpeed);
}

}  // namespace qr

/*
 * Looks up the scene's active settings through the shared component query.
 */
#include "engine/render/RenderSettings.h"

#include "engine/render/SceneQuery.h"

namespace qr {

RenderSettings* RenderSettings::Find(const Engine& engine) {
  return FindActiveComponent<RenderSettings>(engine);
}

}  // namespace qr

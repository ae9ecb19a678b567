/*
 * Looks the settings up afresh on each call.
 */
#include "match/PlayerAccess.h"

#include "access/AccessSettings.h"
#include "engine/core/Engine.h"

namespace qr {

const AccessOptions& PlayerAccess(const Engine& engine) {
  // Static because a reference to it is returned and must outlive the call.
  static const AccessOptions kDefaults{};
  const AccessSettings* settings = engine.GetService<AccessSettings>();
  return settings ? settings->Current() : kDefaults;
}

}  // namespace qr

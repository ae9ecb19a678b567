#pragma once

namespace qr {

// Which implementation answers a NavMesh's queries. Detour runs on Recast/Detour (the desktop
// build's default); Own is the engine's grid-built rectangle mesh, the one builds without
// Recast/Detour (the browser's) get.
enum class NavBackendKind { Detour, Own };

}  // namespace qr

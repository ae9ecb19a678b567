#pragma once

namespace qr {

// Complete: the path ends at the target. Partial: the target is not reachable from the start and
// the path ends at the reachable point nearest to it. Invalid: no path (start or target off the
// mesh, or nothing built).
enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

}  // namespace qr

#pragma once

#include "engine/core/Component.h"

namespace qr {

// Clips its sub-tree to its own rectangle's screen bounds (a scroll list, a reveal window):
// drawing is cut by a scissor rectangle and the pointer only hits inside it.
class RectMask final : public Component {};

}  // namespace qr

#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "app/CommandLineOptions.h"

namespace qr {

// `quizrace scene check [NAME...]`: builds each named scene (all shipped scenes when none is
// named: the loading scene, the main menu and every game scene) through its real builder on a
// fresh profile, runs a few frames, and prints every reference a component declares and the
// scene left unset, as "SCENE: OBJECT/Component: field is unset". Returns 0 when every
// reference is set, 1 when one is not, 2 for a scene name that is not shipped.
[[nodiscard]] int RunSceneCheck(const std::vector<std::string>& names,
                                const CommandLineOptions& options, std::ostream& out,
                                std::ostream& err);

// The shipped scenes in the order the check goes through them.
[[nodiscard]] std::vector<std::string> ShippedSceneNames();

}  // namespace qr

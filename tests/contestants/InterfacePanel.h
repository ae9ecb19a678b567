#pragma once

namespace qr {
class Scene;
}

namespace qr::test {

// A canvas with an image covering the lower half of a 720 x 1280 screen. Kept apart from the
// game headers: the interface and the content records each name a picture type "Sprite".
void AddLowerHalfPanel(Scene& scene);

}  // namespace qr::test

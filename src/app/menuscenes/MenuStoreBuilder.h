#pragma once

#include "engine/core/Ref.h"

namespace qr {

struct ContentCatalogue;
class GameObject;
class MainUI;
class PictureLibrary;
class Scene;
class Transform;

// Builds the store of the main menu: the store panel with its three tabs of item slots (from
// the store catalogue), the StoreManager, and the row of preview characters under `holder`
// (one of each model, 10 units apart along x). Wires the store's fields of `menu`.
void BuildMenuStore(Scene& scene, Transform& canvasRoot, GameObject& holder,
                    const ContentCatalogue& content, MainUI& menu);

}  // namespace qr

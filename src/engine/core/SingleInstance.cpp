/*
 * Performs the engine side of an instance claim, for duplicates and for winners.
 */
#include "engine/core/SingleInstance.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace qr {

void DestroyDuplicateAndKeepFirst(Component& duplicate) {
  duplicate.GetEngine().Destroy(duplicate.gameObject());
}

void KeepAcrossLoads(Component& instance) {
  // The whole tree is kept, not just this object.
  GameObject& root = instance.transform().Root().gameObject();
  instance.GetEngine().Scenes().DontDestroyOnLoad(root);
}

}  // namespace qr

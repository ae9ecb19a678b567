#include "engine/platform/PersistentStorage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace qr {

void PersistentStorage::AfterWrite() {
#ifdef __EMSCRIPTEN__
  // One copy to IndexedDB at a time: a write during a copy asks for one more after it, which
  // then carries every file changed meanwhile.
  EM_ASM({
    if (Module.quizraceSyncing) {
      Module.quizraceSyncAgain = true;
      return;
    }
    Module.quizraceSyncing = true;
    var run = function() {
      FS.syncfs(
          false, function(error) {
            if (error) console.error('quizrace: the save files could not be stored: ' + error);
            if (Module.quizraceSyncAgain) {
              Module.quizraceSyncAgain = false;
              run();
            } else {
              Module.quizraceSyncing = false;
            }
          });
    };
    run();
  });
#endif
}

}  // namespace qr

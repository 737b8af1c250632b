#include "engine/storage/store_persistence.h"

#include <emscripten.h>

namespace engine {

// Copies the in-memory file system to IndexedDB without waiting. Commits that come while a copy is under way are
// folded into one more copy after it, so at most one runs at a time and the last commit always reaches the disk.
void persistCommittedStore() {
    EM_ASM({
        const s = Module.storeSync || (Module.storeSync = {running : false, again : false});
        if (s.running) {
            s.again = true;
            return;
        }
        const run = function() {
            s.running = true;
            s.again = false;
            FS.syncfs(false, function(err) {
                s.running = false;
                if (err) console.warn("store: cannot copy the progress to IndexedDB: " + err);
                if (s.again) run();
            });
        };
        run();
    });
}

}  // namespace engine

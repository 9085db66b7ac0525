#include "engine/platform/Storage.h"

#include <emscripten.h>

namespace engine {

void KeepFiles() {
    // The page's script (web/pre.js) runs one copy at a time, and one more if asked meanwhile.
    EM_ASM({
        if (Module.gvKeepFiles) Module.gvKeepFiles();
    });
}

}  // namespace engine

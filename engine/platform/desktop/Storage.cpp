#include "engine/platform/Storage.h"

namespace engine {

void KeepFiles() {}

}  // namespace engine

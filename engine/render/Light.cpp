/*
 * The sun is the registered light with the lowest instance id, or null.
 */
#include "engine/render/Light.h"

namespace engine {

Light* Light::main() {
    Light* best = nullptr;
    for (Light* l : Registry<Light>::items())
        if (!best || l->instanceId() < best->instanceId()) best = l;
    return best;
}

}  // namespace engine

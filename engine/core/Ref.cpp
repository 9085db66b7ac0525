/*
 * Gives each object the next id and its own life token, which the destructor clears for all
 * handles.
 */
#include "engine/core/Ref.h"

#include <stdexcept>

namespace engine {

namespace {
std::uint64_t gNextId = 1;
}

Object::Object() : id_(gNextId++), token_(std::make_shared<LifeToken>()) {}
Object::~Object() { token_->alive = false; }

void ThrowNullRef() { throw std::logic_error("a handle to a destroyed or absent object was dereferenced"); }

}  // namespace engine

#include "engine/core/Ref.h"

namespace engine {

namespace {
std::uint64_t gNextId = 1;
}

Object::Object() : id_(gNextId++), token_(std::make_shared<LifeToken>()) {}
Object::~Object() { token_->alive = false; }

}  // namespace engine

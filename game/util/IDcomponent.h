#pragma once
// Tags a pooled object with an integer, so that a pool can hand out objects by kind.
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace gulliver {

class IDcomponent : public engine::Component {
public:
    int ID = 0;

    // A class built on this one has settings of its own to copy: it must give its own recipe.
    std::function<void(engine::GameObject&)> CloneRecipe() const override {
        if (typeid(*this) != typeid(IDcomponent)) return {};
        return [id = ID](engine::GameObject& copy) { copy.AddComponent<IDcomponent>()->ID = id; };
    }
};

}  // namespace gulliver

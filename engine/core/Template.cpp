/*
 * Makes new objects either by running a template's builder or by copying an object made in code. A
 * code-made object is copied in two passes: PlanCopy walks the tree and collects the steps, then
 * BuildCopy creates the objects and replays them. Parts that came from a template go back through
 * Instantiate. Each Instantiate holds a BuildScope; scopes nest, so Awake and OnEnable wait for
 * the outermost one to end.
 */
#include "engine/core/Template.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

namespace {

std::string ClassName(const Component& c) {
    const char* mangled = typeid(c).name();
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && readable ? readable.get() : mangled;
}

// What copying one object made in code takes, gathered before anything is made, so that an
// object that cannot be copied leaves no half-built copy behind.
struct CopyPlan {
    // Not owned: the source tree must stay alive and unchanged until BuildCopy has finished.
    const GameObject* source = nullptr;
    std::vector<std::pair<std::function<void(GameObject&)>, bool>> components;  // step, enabled
    std::vector<CopyPlan> children;
};

// Fills plan for go and its descendants, leaving out whatever is waiting to be destroyed. Throws
// std::logic_error at the first component without a recipe, before any object exists.
void PlanCopy(const GameObject& go, CopyPlan& plan) {
    plan.source = &go;
    if (go.sourceTemplate()) return;  // its template rebuilds it, children and all
    for (const auto& c : go.components()) {
        if (c->destroyPending()) continue;
        auto step = c->CloneRecipe();
        if (!step)
            throw std::logic_error("cannot copy \"" + go.name() + "\": its component " + ClassName(*c) +
                                   " has no CloneRecipe");
        plan.components.emplace_back(std::move(step), c->enabled());
    }
    for (const Transform* child : go.transform().children()) {
        if (child->gameObject().destroyPending()) continue;
        // The entry is added first and filled in place. The recursion grows only the nested
        // entry's own children, so the reference to back() stays valid.
        plan.children.emplace_back();
        PlanCopy(child->gameObject(), plan.children.back());
    }
}

// The copy under parent, at the source's local pose (the caller places a root copy).
GameObject* BuildCopy(const CopyPlan& plan, Transform* parent) {
    const GameObject& src = *plan.source;
    const Transform& st = src.transform();
    GameObject* go = nullptr;
    if (src.sourceTemplate()) {
        // The builder supplies the contents; the lines at the end then replace the template's
        // local pose with the source's.
        go = Instantiate(src.sourceTemplate(), parent);
    } else {
        go = Engine::Current().CreateObject(src.name(), parent);
        go->tag(src.tag());
        go->layer(src.layer());
        go->SetActive(src.activeSelf());  // before the components, so an inactive copy stays asleep
        for (const auto& [step, on] : plan.components) {
            const size_t before = go->components().size();
            step(*go);
            // The saved flag goes to the first component the step added. If there were 2 before
            // and the step adds two, index 2 gets the flag and index 3 keeps its own. A step that
            // adds nothing is passed over.
            if (go->components().size() > before) go->components()[before]->enabled(on);
        }
        for (const CopyPlan& child : plan.children) BuildCopy(child, &go->transform());
    }
    go->transform().localPosition(st.localPosition());
    go->transform().localRotation(st.localRotation());
    go->transform().localScale(st.localScale());
    return go;
}

}  // namespace

TemplateRef MakeTemplate(std::string name, std::function<void(GameObject&)> build, glm::vec3 scale) {
    auto t = std::make_shared<Template>();
    t->name = std::move(name);
    t->build = std::move(build);
    t->scale = scale;
    return t;
}

GameObject* Instantiate(const TemplateRef& t, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent) {
    auto& e = Engine::Current();
    BuildScope scope;  // Awake runs once the copy is complete
    GameObject* go = e.CreateObject(t->name, nullptr);
    // Parented before the pose is set, so the requested position and rotation are applied last.
    if (parent) go->transform().SetParent(parent, false);
    go->transform().localScale(t->scale);
    go->transform().position(position);
    go->transform().rotation(rotation);
    // Recorded before the builder runs, so the builder can already read it, and later copies of
    // this object take the template route.
    go->sourceTemplate(t);
    if (t->build) t->build(*go);
    return go;
}

// Uses the template's own position, rotation and scale as the local pose under parent.
GameObject* Instantiate(const TemplateRef& t, Transform* parent) {
    auto& e = Engine::Current();
    BuildScope scope;
    GameObject* go = e.CreateObject(t->name, parent);
    go->transform().localPosition(t->position);
    go->transform().localRotation(t->rotation);
    go->transform().localScale(t->scale);
    go->sourceTemplate(t);
    if (t->build) t->build(*go);
    return go;
}

GameObject* Instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent) {
    // On this route the copy gets the template's scale; the planned route below keeps the
    // original's local scale.
    if (original.sourceTemplate()) return Instantiate(original.sourceTemplate(), position, rotation, parent);
    CopyPlan plan;
    // Planned before the scope opens and anything is created, so a throw here leaves the scene as
    // it was.
    PlanCopy(original, plan);
    BuildScope scope;  // Awake runs once the whole copy exists
    GameObject* go = BuildCopy(plan, parent);
    // Replaces the position BuildCopy took from the source, as the next line does for rotation.
    go->transform().position(position);
    go->transform().rotation(rotation);
    return go;
}

}  // namespace engine

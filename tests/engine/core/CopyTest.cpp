// Copies of live objects: one made in code is copied as it stands, component by component.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"

using namespace engine;

namespace {

// A component with settings, that can be copied; it notes what it saw when it woke.
struct Gem : Component {
    int value = 0;
    // Stays at -1 until Awake runs, which lets a test tell a component that never woke from one
    // that woke with value 0.
    int valueAtAwake = -1;
    void Awake() override { valueAtAwake = value; }
    std::function<void(GameObject&)> CloneRecipe() const override {
        // The recipe captures the value itself, not the source component, and assigns it after
        // AddComponent. The copy therefore sees its value in Awake only if waking is held back
        // until the recipe has run.
        return [v = value](GameObject& copy) { copy.AddComponent<Gem>()->value = v; };
    }
};

struct Opaque : Component {};  // no recipe: cannot be copied

// Rounds to thousandths so that positions which went through a rotation can be compared with exact
// equality.
glm::vec3 Rounded(const glm::vec3& v) { return glm::round(v * 1000.f) / 1000.f; }

TEST(Copy, AnObjectMadeInCodeIsCopiedAsItStands) {
    Engine e;
    auto glowTpl = MakeTemplate("Glow", [](GameObject& root) { root.AddComponent<Gem>()->value = 3; });

    GameObject* parent = NewObject("Pool");
    parent->transform().position({0, 0, 100});
    GameObject* a = NewObject("Pickup");
    a->tag("Gem");
    a->layer(4);
    a->transform().localScale(glm::vec3(2.f));
    a->AddComponent<Gem>()->value = 7;
    // A second component of the same type, switched off, checks that duplicates keep their order
    // and their own enabled flags.
    Gem* off = a->AddComponent<Gem>();
    off->value = 8;
    off->enabled(false);
    GameObject* shine = NewObject("Shine", &a->transform());
    shine->transform().localPosition({0, 1, 0});
    shine->AddComponent<Gem>()->value = 9;
    GameObject* hidden = NewObject("Hidden", &a->transform());
    hidden->AddComponent<Gem>()->value = 10;
    // The original's component was added while the object was active; the copy must be inactive
    // before its component could wake.
    hidden->SetActive(false);
    GameObject* glow = Instantiate(glowTpl, &a->transform());
    glow->transform().localPosition({1, 0, 0});
    glow->GetComponent<Gem>()->value = 4;  // a template-made part is rebuilt by its template
    e.Step(1.0 / 60);

    // The position is in world space even though a parent is given: under a pool at z = 100, the
    // copy gets a local z of 10.
    GameObject* b = Instantiate(*a, {5, 0, 110}, Euler(0, 90, 0), &parent->transform());
    ASSERT_NE(b, nullptr);
    ASSERT_NE(b, a);
    EXPECT_EQ(b->name(), "Pickup");
    EXPECT_EQ(b->tag(), "Gem");
    EXPECT_EQ(b->layer(), 4);
    EXPECT_EQ(b->transform().parent(), &parent->transform());
    EXPECT_EQ(Rounded(b->transform().position()), glm::vec3(5, 0, 110));
    EXPECT_EQ(b->transform().localScale(), glm::vec3(2.f));

    const auto gems = b->GetComponents<Gem>();
    ASSERT_EQ(gems.size(), 2u);
    EXPECT_EQ(gems[0]->value, 7);
    EXPECT_EQ(gems[0]->valueAtAwake, 7);  // the settings are in place before it wakes
    EXPECT_TRUE(gems[0]->enabled());
    EXPECT_EQ(gems[1]->value, 8);
    EXPECT_FALSE(gems[1]->enabled());

    ASSERT_EQ(b->transform().childCount(), 3);
    GameObject& shineCopy = b->transform().GetChild(0)->gameObject();
    EXPECT_EQ(shineCopy.name(), "Shine");
    EXPECT_EQ(shineCopy.transform().localPosition(), glm::vec3(0, 1, 0));
    // The local offset (0, 1, 0) doubles to (0, 2, 0), and the turn about y leaves it alone, so
    // the world position is (5, 0, 110) + (0, 2, 0).
    EXPECT_EQ(Rounded(shineCopy.transform().position()), glm::vec3(5, 2, 110));  // scaled by 2 with its parent
    EXPECT_EQ(shineCopy.GetComponent<Gem>()->value, 9);
    GameObject& hiddenCopy = b->transform().GetChild(1)->gameObject();
    EXPECT_FALSE(hiddenCopy.activeSelf());
    EXPECT_EQ(hiddenCopy.GetComponent<Gem>()->valueAtAwake, -1);  // asleep until shown
    GameObject& glowCopy = b->transform().GetChild(2)->gameObject();
    EXPECT_EQ(glowCopy.sourceTemplate(), glowTpl);
    // The 4 set on the live part is lost because the template's builder writes 3 again, while the
    // local position set on the part carries over.
    EXPECT_EQ(glowCopy.GetComponent<Gem>()->value, 3);
    EXPECT_EQ(glowCopy.transform().localPosition(), glm::vec3(1, 0, 0));

    // The original is left as it was.
    EXPECT_EQ(a->transform().childCount(), 3);
    EXPECT_EQ(a->GetComponents<Gem>().size(), 2u);
    EXPECT_EQ(a->transform().parent(), nullptr);
}

TEST(Copy, AComponentThatCannotBeCopiedFailsLoudlyAndMakesNothing) {
    Engine e;
    GameObject* a = NewObject("Crate");
    a->AddComponent<Gem>();
    // The part without a recipe sits on a child, below a root that could be copied, so the refusal
    // has to take the whole tree into account.
    NewObject("Lid", &a->transform())->AddComponent<Opaque>();
    // Counted after both originals exist; an equal count after the exception shows that no
    // half-built copy stayed in the scene.
    const size_t objects = SceneManager::GetActiveScene().objects().size();
    try {
        Instantiate(*a, {0, 0, 0}, glm::quat(1, 0, 0, 0));
        FAIL() << "the copy should have been refused";
    } catch (const std::logic_error& err) {
        const std::string what = err.what();
        // The message has to name both the object and the component type, so that the culprit can
        // be found in a large tree.
        EXPECT_NE(what.find("\"Lid\""), std::string::npos) << what;
        EXPECT_NE(what.find("Opaque"), std::string::npos) << what;
    }
    EXPECT_EQ(SceneManager::GetActiveScene().objects().size(), objects);
}

}  // namespace

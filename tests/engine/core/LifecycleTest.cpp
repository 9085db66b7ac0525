/*
 * Pins down the order in which the engine calls component hooks and when objects come and go.
 * Spies write their calls to a log, frames are stepped by hand, and the log is compared with the
 * exact expected list. Many cases rest on one rule: destruction and scene loads asked for during a
 * frame take effect at its end, so a Step must follow before the result can be seen. Further cases
 * cover activation of subtrees, weak references, templates and inherited per-frame hooks.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "tests/engine/core/Spy.h"

using namespace engine;
using testing_support::AddSpy;
using testing_support::Spy;
using testing_support::SpyLog;
using Lines = std::vector<std::string>;

TEST(Lifecycle, HooksRunInOrderAcrossFramesAndDestruction) {
    SpyLog log;  // outlives the engine, whose teardown still reports
    Engine e;
    GameObject* go = NewObject("a");
    AddSpy(go, log, "a", true);
    EXPECT_EQ(log.lines, (Lines{"a:Awake", "a:OnEnable"}));
    log.Clear();

    // The frame is as long as the fixed step, so FixedUpdate runs once. Start comes before it, on
    // the first frame and not when the component is added.
    e.Step(0.02);  // exactly one fixed step
    EXPECT_EQ(log.lines, (Lines{"a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate"}));
    log.Clear();

    Destroy(go);
    e.Step(0.0);  // no fixed step; destruction lands at the end of the frame
    EXPECT_EQ(log.lines, (Lines{"a:Update", "a:LateUpdate", "a:OnDisable", "a:OnDestroy"}));
}

TEST(Lifecycle, BuildScopeDefersAwakeUntilTheTreeIsComplete) {
    SpyLog log;  // outlives the engine, whose teardown still reports
    Engine e;
    int seenValue = -1;
    struct Reader : Component {
        int value = 0;
        int* seen = nullptr;
        void Awake() override { *seen = value; }
    };
    {
        // While the scope is open Awake is held back, and closing it wakes what was built inside.
        // Without it, Awake would run within AddComponent, before seen is set, and write through a
        // null pointer.
        BuildScope scope;
        GameObject* go = NewObject("a");
        auto* r = go->AddComponent<Reader>();
        r->seen = &seenValue;
        r->value = 42;  // set after AddComponent, as builders do
        EXPECT_EQ(seenValue, -1);
    }
    EXPECT_EQ(seenValue, 42);
}

TEST(Lifecycle, InactiveObjectAwakesOnFirstActivationAndStartsOnlyWhenEnabled) {
    SpyLog log;  // outlives the engine, whose teardown still reports
    Engine e;
    GameObject* go = NewObject("a");
    go->SetActive(false);
    Spy* s = AddSpy(go, log, "a");
    e.Step(0.02);
    EXPECT_TRUE(log.lines.empty());

    // Disabling before activation separates the two conditions: Awake depends only on the object
    // being active, while OnEnable and Start also need the component enabled.
    s->enabled(false);
    go->SetActive(true);
    EXPECT_EQ(log.lines, (Lines{"a:Awake"}));
    e.Step(0.02);
    EXPECT_EQ(log.lines, (Lines{"a:Awake"})) << "a disabled component does not start";

    s->enabled(true);
    e.Step(0.02);
    EXPECT_EQ(log.lines, (Lines{"a:Awake", "a:OnEnable", "a:Start"}));
}

TEST(Activation, SubtreeFollowsParentAndKeepsOwnFlags) {
    SpyLog log;  // outlives the engine, whose teardown still reports
    Engine e;
    GameObject* root = NewObject("root");
    GameObject* child = NewObject("child", &root->transform());
    GameObject* grandchild = NewObject("grand", &child->transform());
    AddSpy(root, log, "r");
    AddSpy(child, log, "c");
    AddSpy(grandchild, log, "g");
    e.Step(0.02);
    log.Clear();

    root->SetActive(false);
    EXPECT_FALSE(grandchild->activeInHierarchy());
    EXPECT_TRUE(grandchild->activeSelf());
    // The parent is told before its children, and the children's own flags stay set, so only the
    // hierarchy state changes.
    EXPECT_EQ(log.lines, (Lines{"r:OnDisable", "c:OnDisable", "g:OnDisable"}));
    log.Clear();

    child->SetActive(false);  // already inactive in the hierarchy: nothing to tell
    EXPECT_TRUE(log.lines.empty());
    root->SetActive(true);
    // The child's own flag was cleared while the root was off, so turning the root on reaches
    // neither the child nor the grandchild below it.
    EXPECT_EQ(log.lines, (Lines{"r:OnEnable"}));
    EXPECT_FALSE(grandchild->activeInHierarchy());
    log.Clear();

    child->SetActive(true);
    // The grandchild's own flag was never cleared, so it comes back together with the child.
    EXPECT_EQ(log.lines, (Lines{"c:OnEnable", "g:OnEnable"}));
}

TEST(Activation, DeactivationStopsSequencesOfTheSubtree) {
    Engine e;
    GameObject* root = NewObject("root");
    GameObject* child = NewObject("child", &root->transform());
    struct Looper : Component {
        int ticks = 0;
        Coroutine Loop() {
            for (;;) {
                ++ticks;
                co_await NextFrame();
            }
        }
    };
    auto* l = child->AddComponent<Looper>();
    l->StartCoroutine(l->Loop());
    e.Step(0.016);
    e.Step(0.016);
    // The loop runs up to its first co_await inside StartCoroutine, which gives one tick, and the
    // two frames add one each.
    EXPECT_EQ(l->ticks, 3);
    root->SetActive(false);
    e.Step(0.016);
    root->SetActive(true);
    // Activation does not resume a stopped sequence: the count stays at 3 and the scheduler holds
    // nothing. Code that needs the loop again has to start it anew.
    e.Step(0.016);
    EXPECT_EQ(l->ticks, 3);
    EXPECT_EQ(e.scheduler().runningCount(), 0);
}

TEST(Refs, ReadNullOnlyAfterTheEndOfTheFrame) {
    Engine e;
    GameObject* go = NewObject("a");
    GameObject* child = NewObject("b", &go->transform());
    struct C : Component {};
    Ref<GameObject> ref(go);
    Ref<GameObject> childRef(child);
    Ref<C> compRef(child->AddComponent<C>());

    struct Destroyer : Component {
        Ref<GameObject> target;
        bool sawAliveAfterDestroy = false;
        void Update() override {
            // From the next frame on the target reads null, and this check keeps Destroy from
            // being called with it.
            if (!target) return;
            Destroy(target.get());
            // Read within the same Update, right after Destroy, to show that the object can still
            // be used for the rest of the frame.
            sawAliveAfterDestroy = static_cast<bool>(target);
        }
    };
    auto* d = NewObject("d")->AddComponent<Destroyer>();
    d->target = ref;
    e.Step(0.016);
    EXPECT_TRUE(d->sawAliveAfterDestroy) << "destruction waits for the end of the frame";
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef) << "children go with their parent";
    EXPECT_FALSE(compRef);
    // Only the object carrying the Destroyer remains, since the target took its child with it.
    EXPECT_EQ(e.activeScene().objects().size(), 1u);
}

TEST(Refs, DestroyingOneComponentKeepsTheObject) {
    SpyLog log;  // outlives the engine, whose teardown still reports
    Engine e;
    GameObject* go = NewObject("a");
    Spy* s = AddSpy(go, log, "a");
    Ref<Spy> r(s);
    e.Step(0.016);
    log.Clear();
    // Given a component instead of an object, Destroy removes just that component, again at the
    // end of the frame and after OnDisable and OnDestroy.
    Destroy(s);
    e.Step(0.016);
    EXPECT_FALSE(r);
    EXPECT_EQ(go->GetComponent<Spy>(), nullptr);
    EXPECT_EQ(log.lines, (Lines{"a:OnDisable", "a:OnDestroy"}));
}

TEST(Refs, DelayedDestroyWaitsForGameTime) {
    Engine e;
    Ref<GameObject> r(NewObject("a"));
    Destroy(r.get(), 0.5f);
    // 29 frames make about 0.483 s, just short of the delay. The two frames after the check bring
    // it to about 0.517 s, which leaves room for rounding around 0.5.
    for (int i = 0; i < 29; ++i) e.Step(1.0 / 60);
    EXPECT_TRUE(r);
    e.Step(1.0 / 60);
    e.Step(1.0 / 60);
    EXPECT_FALSE(r);
}

TEST(Scenes, LoadAtEndOfFrameKeepsDontDestroyOnLoadObjects) {
    SpyLog log;  // outlives the engine, whose teardown still reports
    Engine e;
    int builds = 0;
    e.RegisterScene("Loading", [&](Scene&) { AddSpy(NewObject("loader"), log, "loader"); });
    e.RegisterScene("GamePlay", [&](Scene&) {
        ++builds;
        AddSpy(NewObject("player"), log, "player");
    });
    e.LoadSceneNow("Loading");
    GameObject* ads = NewObject("ads");
    GameObject* adsChild = NewObject("adsChild", &ads->transform());
    AddSpy(ads, log, "ads");
    // Called on the child, yet it is the root that is checked later: keeping a child means keeping
    // the tree it belongs to.
    DontDestroyOnLoad(adsChild);  // the whole root goes
    Ref<GameObject> adsRef(ads), loaderRef(e.Find("loader"));
    e.Step(0.016);
    log.Clear();

    SceneManager::LoadScene("GamePlay");
    // LoadScene only queues the load; the builder runs at the end of the next step.
    EXPECT_EQ(builds, 0);
    e.Step(0.016);
    EXPECT_EQ(builds, 1);
    EXPECT_TRUE(adsRef);
    EXPECT_FALSE(loaderRef);
    EXPECT_EQ(e.activeScene().name(), "GamePlay");
    // Indices follow the order of registration, so Loading is 0 and GamePlay is 1. Swapping the
    // two registrations would change what LoadScene(1) loads below.
    EXPECT_EQ(e.activeScene().buildIndex(), 1);
    // The old scene is torn down before the new one is built. The kept object logs nothing, so a
    // load neither disables nor enables it again.
    EXPECT_EQ(log.lines, (Lines{"loader:OnDisable", "loader:OnDestroy", "player:Awake", "player:OnEnable"}));

    SceneManager::LoadScene(1);  // a reload builds afresh
    e.Step(0.016);
    EXPECT_EQ(builds, 2);
    EXPECT_TRUE(adsRef);
    EXPECT_THROW(SceneManager::LoadScene("Nope"), std::invalid_argument);
}

TEST(Templates, InstantiatePlacesTheCopyBeforeAwake) {
    Engine e;
    struct Where : Component {
        glm::vec3 atAwake{-1};
        void Awake() override { atAwake = transform().position(); }
    };
    auto tpl = MakeTemplate("Box", [](GameObject& root) {
        root.tag("Box");
        root.AddComponent<Where>();
        // Placed in the template's own space. The scale given to MakeTemplate applies to the root,
        // so this part ends up 2 units above it.
        NewObject("part", &root.transform())->transform().localPosition({0, 1, 0});
    }, glm::vec3(2.f));
    GameObject* parent = NewObject("parent");
    parent->transform().position({10, 0, 0});
    GameObject* a = Instantiate(tpl, {10, 0, 5}, Euler(0, 90, 0), &parent->transform());
    EXPECT_EQ(a->transform().parent(), &parent->transform());
    // The position passed in is a world position; with the parent at (10, 0, 0) it becomes (0, 0,
    // 5) locally.
    EXPECT_NEAR(glm::distance(a->transform().localPosition(), glm::vec3(0, 0, 5)), 0, 1e-5);
    const Where* where = a->GetComponent<Where>();
    ASSERT_TRUE(where);
    // Awake must already see the final world position, so placing and parenting have to happen
    // before the copy wakes.
    EXPECT_NEAR(glm::distance(where->atAwake, glm::vec3(10, 0, 5)), 0, 1e-5);
    EXPECT_EQ(a->tag(), "Box");
    // The child sits 1 unit up, scaled by 2.
    EXPECT_NEAR(a->transform().GetChild(0)->position().y, 2.f, 1e-5);

    GameObject* b = Instantiate(*a, {0, 0, 0}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->transform().childCount(), 1);
    EXPECT_EQ(b->transform().localScale(), glm::vec3(2.f));
}

TEST(Lifecycle, PerFrameHooksInheritedFromABaseStillRun) {
    // The engine calls only the hooks a class overrides; one that inherits them must still get them.
    Engine e;
    struct Base : Component {
        int updates = 0, lates = 0, fixeds = 0;
        void FixedUpdate() override { ++fixeds; }
        void Update() override { ++updates; }
        void LateUpdate() override { ++lates; }
    };
    // Overrides nothing itself, so a check that looked only at the most derived class would miss
    // all three hooks.
    struct Derived : Base {};
    struct Plain : Component {};
    auto* d = NewObject("d")->AddComponent<Derived>();
    NewObject("p")->AddComponent<Plain>();
    e.Step(0.02);
    e.Step(0.02);
    EXPECT_EQ(d->fixeds, 2);
    EXPECT_EQ(d->updates, 2);
    EXPECT_EQ(d->lates, 2);
}

#include <functional>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"

using namespace engine;

namespace {
void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}
}  // namespace

TEST(Transform, WorldPoseComposesThroughParents) {
    Engine e;
    Transform& p = NewObject("p")->transform();
    Transform& c = NewObject("c", &p)->transform();
    p.position({1, 0, 0});
    p.rotation(Euler(0, 90, 0));  // +z turns to +x
    p.localScale(glm::vec3(2));
    c.localPosition({0, 0, 1});
    // Scale, then rotation, then translation: (0, 0, 1) doubles to (0, 0, 2), turns to (2, 0, 0)
    // and moves to (3, 0, 0).
    ExpectNear(c.position(), {3, 0, 0});
    ExpectNear(c.forward(), {1, 0, 0});
    ExpectNear(c.lossyScale(), glm::vec3(2));

    c.position({1, 4, 0});  // setting the world position solves for the local one
    // The inverse order: (1, 4, 0) less the parent's position is (0, 4, 0), which the rotation
    // leaves alone and the scale halves.
    ExpectNear(c.localPosition(), {0, 2, 0});
    ExpectNear(p.InverseTransformPoint(c.position()), c.localPosition());
}

TEST(Transform, ReparentingKeepsOrResetsTheWorldPose) {
    Engine e;
    Transform& a = NewObject("a")->transform();
    Transform& b = NewObject("b")->transform();
    Transform& c = NewObject("c")->transform();
    a.position({5, 0, 0});
    a.localScale(glm::vec3(2));
    c.position({6, 1, 0});

    c.SetParent(&a, true);
    ExpectNear(c.position(), {6, 1, 0});
    // (6, 1, 0) - (5, 0, 0) = (1, 1, 0), halved by the parent's scale of 2.
    ExpectNear(c.localPosition(), {0.5f, 0.5f, 0});
    ExpectNear(c.lossyScale(), glm::vec3(1));

    c.SetParent(&b, false);  // local values kept, so the world pose follows the new parent
    ExpectNear(c.position(), {0.5f, 0.5f, 0});
    EXPECT_EQ(a.childCount(), 0);
    EXPECT_EQ(b.childCount(), 1);

    b.SetParent(&c);  // a cycle is refused
    EXPECT_EQ(b.parent(), nullptr);
}

TEST(Transform, ReparentingUnderAnInactiveParentDeactivates) {
    Engine e;
    GameObject* hidden = NewObject("hidden");
    hidden->SetActive(false);
    GameObject* go = NewObject("go");
    go->transform().SetParent(&hidden->transform());
    EXPECT_FALSE(go->activeInHierarchy());
    go->transform().SetParent(nullptr);
    EXPECT_TRUE(go->activeInHierarchy());
}

TEST(Transform, VersionChangesWithAncestors) {
    Engine e;
    Transform& p = NewObject("p")->transform();
    Transform& c = NewObject("c", &p)->transform();
    const auto v = c.version();
    p.localScale(glm::vec3(3));
    // Only the parent was touched, so a value cached against a child's version goes stale when an
    // ancestor changes.
    EXPECT_NE(c.version(), v);
}

// A transform keeps its world rotation and its inverse matrix between changes: each change of an
// ancestor, or of the parent itself, is seen by the next read and the next world-space write.
TEST(Transform, KeptWorldValuesFollowEveryChangeAbove) {
    const struct {
        const char* what;
        std::function<void(Transform& grand, Transform& parent, Transform& other)> change;
    } cases[] = {
        {"parent moved", [](Transform&, Transform& p, Transform&) { p.position({5, 1, -2}); }},
        {"parent turned", [](Transform&, Transform& p, Transform&) { p.rotation(Euler(0, 180, 0)); }},
        {"parent scaled", [](Transform&, Transform& p, Transform&) { p.localScale({1, 3, 1}); }},
        {"grandparent turned", [](Transform& g, Transform&, Transform&) { g.rotation(Euler(90, 0, 0)); }},
        {"moved to another parent", [](Transform&, Transform& p, Transform& o) { p.SetParent(&o, false); }},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        Engine e;
        Transform& g = NewObject("g")->transform();
        Transform& p = NewObject("p", &g)->transform();
        Transform& c = NewObject("c", &p)->transform();
        Transform& o = NewObject("o")->transform();
        o.rotation(Euler(0, 0, 45));
        o.position({0, 7, 0});
        p.rotation(Euler(0, 90, 0));
        c.localRotation(Euler(10, 0, 0));
        c.position({1, 2, 3});  // reads and keeps the parent's inverse
        (void)c.rotation();     // and the world rotation
        k.change(g, p, o);

        const glm::quat fresh = (p.parent() ? p.parent()->rotation() : glm::quat(1, 0, 0, 0)) * p.localRotation() *
                                c.localRotation();
        EXPECT_NEAR(glm::dot(c.rotation(), fresh), 1.f, 1e-5f);
        c.position({1, 2, 3});
        ExpectNear(c.position(), {1, 2, 3});
        ExpectNear(c.localPosition(), glm::vec3(glm::inverse(p.localToWorldMatrix()) * glm::vec4(1, 2, 3, 1)));

        // Both at once set exactly what the two writes set one after the other.
        Transform& twice = NewObject("twice", &p)->transform();
        Transform& once = NewObject("once", &p)->transform();
        twice.position({4, -1, 2});
        twice.rotation(Euler(5, 60, 0));
        once.SetPositionAndRotation({4, -1, 2}, Euler(5, 60, 0));
        EXPECT_EQ(once.localPosition(), twice.localPosition());
        EXPECT_EQ(once.localRotation(), twice.localRotation());
    }
}

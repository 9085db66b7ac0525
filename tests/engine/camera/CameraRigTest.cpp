/*
 * Checks how virtual cameras drive the real one. The fixture puts a Camera and a CameraBrain on
 * one object and a player at (0, 1, 50), and its helper adds virtual cameras that follow and look
 * at that player. Most steps call the brain directly, so no engine frame has to run, and then read
 * the pose from the Camera's transform. NewObject takes no engine argument, so the Engine member
 * has to exist before the set-up creates anything.
 */
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"

using namespace engine;

namespace {

class Rig : public testing::Test {
protected:
    Engine e;
    Camera* cam = nullptr;
    CameraBrain* brain = nullptr;
    GameObject* player = nullptr;

    void SetUp() override {
        GameObject* go = NewObject("Main Camera");
        cam = go->AddComponent<Camera>();
        brain = go->AddComponent<CameraBrain>();
        player = NewObject("player");
        player->transform().position({0, 1, 50});
    }
    VirtualCamera* Vcam(const std::string& name, glm::vec3 offset, float fov, bool active = true) {
        GameObject* go = NewObject(name);
        // The active flag is set before the component is added, so a camera meant to start hidden
        // is not live even for a moment and does not count as newly activated.
        go->SetActive(active);
        auto* v = go->AddComponent<VirtualCamera>();
        v->Follow(&player->transform());
        v->LookAt(&player->transform());
        v->followOffset(offset);
        v->fieldOfView(fov);
        return v;
    }
};

TEST_F(Rig, FollowsAtTheWorldOffsetAndLooksAtTheTarget) {
    VirtualCamera* v = Vcam("cam_1", {0, 10, -10}, 33);
    brain->Step(0.016f);
    EXPECT_EQ(Camera::main(), cam);
    EXPECT_EQ(brain->ActiveVirtualCamera(), v);
    // The offset is added in world axes: (0, 1, 50) + (0, 10, -10) = (0, 11, 40).
    EXPECT_EQ(cam->transform().position(), glm::vec3(0, 11, 40));
    const glm::vec3 toTarget = glm::normalize(player->transform().position() - cam->transform().position());
    EXPECT_NEAR(glm::dot(cam->transform().forward(), toTarget), 1, 1e-5);
    EXPECT_FLOAT_EQ(cam->fieldOfView, 33);

    player->transform().position({0, 1, 80});
    brain->Step(0.016f);
    EXPECT_EQ(cam->transform().position(), glm::vec3(0, 11, 70));

    Destroy(player);
    // Destruction waits for the end of a frame, so a zero-length step is needed before the two
    // targets read null.
    e.Step(0);
    EXPECT_EQ(v->Follow(), nullptr);
    EXPECT_EQ(v->LookAt(), nullptr);
}

TEST_F(Rig, TheNewestActiveCameraWinsUnlessAnotherHasAHigherPriority) {
    VirtualCamera* a = Vcam("cam_1", {0, 5, -5}, 30);
    VirtualCamera* b = Vcam("cam_2", {-5, 5, -5}, 40, false);
    brain->Step(0.016f);
    EXPECT_EQ(brain->ActiveVirtualCamera(), a);

    b->gameObject().SetActive(true);
    brain->Step(0.016f);
    EXPECT_EQ(brain->ActiveVirtualCamera(), b);

    a->gameObject().SetActive(false);
    a->gameObject().SetActive(true);  // re-activated: newest again
    brain->Step(0.016f);
    EXPECT_EQ(brain->ActiveVirtualCamera(), a);

    // Priority beats recency: b wins here although a was activated later, and disabling b below
    // hands the view back to a.
    b->priority = 20;
    brain->Step(0.016f);
    EXPECT_EQ(brain->ActiveVirtualCamera(), b);

    b->enabled(false);
    brain->Step(0.016f);
    EXPECT_EQ(brain->ActiveVirtualCamera(), a);
}

TEST_F(Rig, ASwitchBlendsWithEaseInOutAndNoCameraFreezesThePlace) {
    VirtualCamera* a = Vcam("cam_1", {0, 0, -10}, 30);
    brain->Step(0.1f);  // the first camera is a cut
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_EQ(cam->transform().position(), glm::vec3(0, 1, 40));

    brain->defaultBlend = 2;
    a->gameObject().SetActive(false);
    VirtualCamera* b = Vcam("cam_3", {20, 0, -10}, 50);
    brain->Step(0.1f);
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_EQ(cam->transform().position(), glm::vec3(0, 1, 40));  // the blend starts where the camera was
    // The expected points follow a sine ease over the 2-second blend. At 0.5 s the blend is a
    // quarter through, so the weight is (1 - cos(45°)) / 2 = 0.1464 and x is about 2.93.
    const struct {
        float after;  // seconds since the switch
        float x;
    } steps[] = {{0.5f, 20 * 0.14644661f}, {1.f, 10}, {2.f, 20}};
    float t = 0;
    for (const auto& s : steps) {
        // The small margin keeps rounding in the summed 0.05 steps from causing one step too many.
        while (t < s.after - 1e-4f) {
            brain->Step(0.05f);
            t += 0.05f;
        }
        EXPECT_NEAR(cam->transform().position().x, s.x, 1e-3) << s.after;
    }
    EXPECT_NEAR(cam->fieldOfView, 50, 1e-4);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_EQ(brain->ActiveVirtualCamera(), b);

    // The end of a run without a live camera: the view stays put.
    b->gameObject().SetActive(false);
    // A camera still following would move to z = 490, so the unchanged z of 40 shows the view is
    // frozen.
    player->transform().position({0, 1, 500});
    brain->Step(0.1f);
    EXPECT_EQ(brain->ActiveVirtualCamera(), nullptr);
    EXPECT_NEAR(cam->transform().position().x, 20, 1e-4);
    EXPECT_NEAR(cam->transform().position().z, 40, 1e-4);
}

TEST_F(Rig, TheBrainRunsInLateUpdateAndTheMainCameraIsTheFirstEnabled) {
    Vcam("cam_1", {0, 2, -3}, 45);
    GameObject* second = NewObject("UI Camera");
    second->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), cam);
    // A full engine step is used here instead of brain->Step, so the pose changes only if the
    // engine itself runs the brain.
    e.Step(1.0 / 60);
    EXPECT_EQ(cam->transform().position(), glm::vec3(0, 3, 47));
    cam->enabled(false);
    EXPECT_EQ(Camera::main(), second->GetComponent<Camera>());
}

}  // namespace

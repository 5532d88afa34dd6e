// How the battlefield is framed on screens of every shape.
#include <gtest/gtest.h>

#include "battle/control/GameMaster.h"
#include "battle/stage/PostEffectRoundHorizon.h"
#include "battle/stage/TallScreenRig.h"
#include "engine/render/Screen.h"
#include "framework/core/AppDef.h"
#include "framework/core/CameraManager.h"
#include "framework/ui/UIEffector.h"
#include "support/RenderTest.h"

namespace loam {
namespace {

struct TallScreenRigTest : RenderTest {
    void Start(Vec2i size) {
        Restart();
        AttachDisplay(size);
        Spawn(R"(<Object use="Stage/Cameras"/>)");
        GameMaster::ResetCamera();
        Step();
    }

    // Where a point of the field shows, in pixels from the upper left, bent as the world and the picture are.
    static Vec2 OnScreen(const Vec3& point) {
        const Camera& camera = *Camera::Main();
        const Vec3 sunk = point + UIEffector::CurvedWorldShift(camera, point, AppDef::WorldCurvature);
        const Vec2 viewport = camera.GetObject().Get<IPictureBend>()->BendViewportPoint(camera.WorldToViewport(sunk));
        return {viewport.x * Screen::Size().x, (1 - viewport.y) * Screen::Size().y};
    }

    // A figure stands upright to the camera.
    static float FigureHeight(const Vec3& foot) {
        const Vec3 up = glm::normalize(Vec3(Camera::Main()->GetObject().LocalToWorld()[1]));
        return OnScreen(foot).y - OnScreen(foot + up * 1.6f).y;
    }

    struct Framing {
        float heroLeft, bossRight, figureHeight, fieldDepth;
    };

    // The left of the hero at its post; where the enemies and the bosses come in, at the route's first point; the
    // height of a figure in the middle of the field; and how far apart the nearest and the farthest row of posts
    // stand on the screen. The places are those of the play world.
    static Framing Frame() {
        return {.heroLeft = OnScreen({-6, 0, 0.5f}).x,
                .bossRight = OnScreen({6.2f, 0, 0.6f}).x,
                .figureHeight = FigureHeight({0, 0, 1}),
                .fieldDepth = OnScreen({0, 0, -2.8f}).y - OnScreen({0, 0, 5.2f}).y};
    }
};

TEST_F(TallScreenRigTest, ATallScreenShowsTheWholeFieldAsLargeAndSpreadsItsDepthOverTheHeight) {
    Start({720, 1280});
    const Object& rig = Camera::Main()->GetObject().GetInParents<TallScreenRig>()->GetObject();
    EXPECT_EQ(rig.LocalPosition(), Vec3(0));
    const Framing usual = Frame();
    Start({720, 1680});
    const Framing tall = Frame();
    EXPECT_GT(tall.heroLeft, 0);
    EXPECT_LT(tall.bossRight, 0.95f * 720);
    EXPECT_GT(tall.figureHeight, 0.9f * usual.figureHeight);
    EXPECT_GT(tall.fieldDepth, 1.25f * usual.fieldDepth);
}

// Putting the camera back, as a screen does when it starts, keeps the rig's fitting.
TEST_F(TallScreenRigTest, ResettingTheCameraKeepsTheTallFraming) {
    Start({720, 1680});
    const Vec3 fitted = Camera::Main()->GetObject().Position();
    CameraManager::Instance().ResetCamera();
    EXPECT_LT(glm::distance(Camera::Main()->GetObject().Position(), fitted), 1e-4f);
}

}  // namespace
}  // namespace loam

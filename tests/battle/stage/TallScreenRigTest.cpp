// How the battlefield is framed on screens of every shape.
#include <gtest/gtest.h>

#include "battle/control/GameMaster.h"
#include "battle/stage/PostEffectRoundHorizon.h"
#include "battle/stage/TallScreenRig.h"
#include "engine/render/Screen.h"
#include "framework/core/AppDef.h"
#include "framework/core/AppManager.h"
#include "framework/core/CameraManager.h"
#include "framework/ui/UIEffector.h"
#include "support/RenderTest.h"

namespace loam {
namespace {

struct TallScreenRigTest : RenderTest {
    // Frames a battle, or else the home.
    void Start(Vec2i size, bool isBattle = true) {
        Restart();
        AttachDisplay(size);
        Spawn(R"(<Object use="Stage/Cameras"/>)");
        GameMaster::ResetCamera();
        Camera& camera = *Camera::Main();
        if (isBattle) camera.GetObject().GetInParents<TallScreenRig>()->Fit(camera.Aspect(), true);
        Step();
    }

    // Where a point of the field shows, in pixels from the upper left, bent as the world and the picture are.
    static Vec2 OnScreen(const Vec3& point) {
        const Camera& camera = *Camera::Main();
        const Vec3 sunk = point + UIEffector::CurvedWorldShift(camera, point, AppDef::WorldCurvature);
        const Vec2 viewport = camera.GetObject().Get<IPictureBend>()->BendViewportPoint(camera.WorldToViewport(sunk));
        return {viewport.x * Screen::Size().x, (1 - viewport.y) * Screen::Size().y};
    }

    // The height on the screen of a figure standing at `foot`: it leans toward the camera as a fighter's model does,
    // and not as far as the camera looks down, so a camera that looks down further shows it shorter.
    float FigureHeight(const Vec3& foot) {
        Object& guard = Spawn(R"(<Object use="Prefabs/Characters/Guard"/>)");
        const Vec3 up = glm::normalize(Vec3(guard.Find("bodyOffset/model")->LocalToWorld()[1]));
        guard.Destroy();
        return OnScreen(foot).y - OnScreen(foot + up * 1.6f).y;
    }

    struct Framing {
        float heroLeft, bossRight, bossStopRight, bossFightRight, figureHeight, fieldDepth, groundBelow, horizon,
            bareAbove;
    };

    // The left of the hero at its post; where the enemies and the bosses come in, at the route's first point; the
    // right of a boss that has stopped at the route's last point, as far right as its jitter takes it, and of one that
    // the guards have met on its way, at x 5, where a tall screen has the room to show it whole; the height of a
    // figure in the middle of the field; how far apart the nearest and the farthest row of posts stand on the screen;
    // and how far the nearest ground that a fighter comes to, just before the road, stands above the screen's bottom,
    // which the board covers to the same height on every shape but for its rise on a tall screen; how far down the
    // screen the horizon lies, where the bent ground stands highest; and the share of the field above the board that
    // the bare ground between the farthest row of posts and the horizon takes. The places are those of the play world.
    Framing Frame() {
        float horizon = static_cast<float>(Screen::Size().y);
        for (float depth = 0; depth < 120; depth += 0.5f) horizon = std::min(horizon, OnScreen({0, 0, depth}).y);
        const float field = static_cast<float>(Screen::Size().y) - AppManager::GetBoardRise(Screen::Aspect()) - 684;
        return {.heroLeft = OnScreen({-6, 0, 0.5f}).x,
                .bossRight = OnScreen({6.2f, 0, -1.5f}).x,
                .bossStopRight = OnScreen({4.6f, 0, -2.5f}).x,
                .bossFightRight = OnScreen({6.6f, 0, -1.85f}).x,
                .figureHeight = FigureHeight({0, 0, 1}),
                .fieldDepth = OnScreen({0, 0, -1.6f}).y - OnScreen({0, 0, 4.4f}).y,
                .groundBelow = static_cast<float>(Screen::Size().y) - OnScreen({0, 0, -3.1f}).y,
                .horizon = horizon,
                .bareAbove = (OnScreen({0, 0, 4.4f}).y - horizon) / field};
    }
};

// Over a battle the rig leans the camera further down than its own pose: the rows of posts spread over more of the
// screen, while the road before them stays as high above the board and the figures keep their size. On the tall screen
// the field fills the height down to the board, which stands higher off the bottom edge, with the road in sight above
// it and no band of bare ground below its nearest posts, and its figures
// are no smaller, while the rows of posts spread over two fifths as much height again; the horizon stays below the
// header with sky above it, no lower than a fifth of the way down, and the bare ground between the farthest posts and
// it takes little more of the field than on a 9:16 screen; on both, a boss that has stopped is whole in view.
TEST_F(TallScreenRigTest, ATallScreenShowsTheWholeFieldAsLargeAndSpreadsItsDepthOverTheHeight) {
    Start({720, 1280});
    const Framing usual = Frame();
    EXPECT_LT(usual.bossStopRight, 0.95f * 720);
    Object& rig = Camera::Main()->GetObject().GetInParents<TallScreenRig>()->GetObject();
    rig.SetLocalPosition(Vec3(0));
    rig.SetLocalRotation(FromEuler(Vec3(0)));
    Step();
    const Framing bare = Frame();
    EXPECT_GT(usual.fieldDepth, 1.25f * bare.fieldDepth);
    EXPECT_NEAR(usual.groundBelow, bare.groundBelow, 0.02f * bare.groundBelow);
    EXPECT_NEAR(usual.figureHeight, bare.figureHeight, 0.05f * bare.figureHeight);
    Start({720, 1680});
    const Framing tall = Frame();
    EXPECT_GT(tall.heroLeft, 0);
    EXPECT_LT(tall.bossRight, 0.95f * 720);
    EXPECT_LT(tall.bossStopRight, 0.95f * 720);
    EXPECT_LT(tall.bossFightRight, 0.95f * 720);
    EXPECT_GT(tall.figureHeight, usual.figureHeight);
    EXPECT_GT(tall.fieldDepth, 1.4f * usual.fieldDepth);
    const float rise = AppManager::GetBoardRise(720.f / 1680);
    EXPECT_GT(tall.groundBelow, usual.groundBelow + rise);
    EXPECT_LT(tall.groundBelow, 1.05f * usual.groundBelow + rise);
    EXPECT_LT(tall.horizon, 0.2f * 1680);
    EXPECT_GT(tall.horizon, 0.12f * 1680);
    EXPECT_LT(tall.bareAbove, 1.5f * usual.bareAbove);
}

// At home the hero's post, near the camera, stands at least as high above the bottom of the screen, and so above the
// panels there, as on a 9:16 screen.
TEST_F(TallScreenRigTest, AtHomeATallScreenKeepsTheHeroAboveThePanels) {
    const auto aboveBottom = [] { return static_cast<float>(Screen::Size().y) - OnScreen({0, 0, -5.5f}).y; };
    Start({720, 1280}, false);
    const float usual = aboveBottom();
    Start({720, 1680}, false);
    EXPECT_GE(aboveBottom(), usual);
}

// The loot box's close-up shows the new guard as large and in the same place across on a tall screen as on a 9:16
// one, where the tall pose would take it back and aside.
TEST_F(TallScreenRigTest, AtHomeACloseUpFramesItsFigureAsOnAUsualScreen) {
    const Vec3 foot(-4, 0, -5);
    const auto frame = [&](Vec2i size) {
        Start(size, false);
        Object& camera = Camera::Main()->GetObject();
        camera.SetLocalPosition({-4, 2, -10});
        camera.SetLocalRotation(FromEuler(GameMaster::AngleZoom));
        camera.GetInParents<TallScreenRig>()->SetCloseUpShare(1);
        return Vec2(OnScreen(foot).x, FigureHeight(foot));
    };
    const Vec2 usual = frame({720, 1280}), tall = frame({720, 1680});
    EXPECT_NEAR(tall.x, usual.x, 2);
    EXPECT_NEAR(tall.y, usual.y, usual.y * 0.02f);
    Camera::Main()->GetObject().GetInParents<TallScreenRig>()->SetCloseUpShare(0);
    EXPECT_LT(FigureHeight(foot), usual.y * 0.9f);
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

#include "battle/stage/ImageEffects.h"
#include "battle/stage/PostEffectRoundHorizon.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/core/AppDef.h"
#include "framework/core/AppManager.h"
#include "support/RenderTest.h"

namespace loam {
namespace {

class HorizonTest : public RenderTest {
protected:
    void Start(Vec2i size) {
        Restart();
        AttachDisplay(size);
        ShaderGlobals::Set("_WorldCurvature", AppDef::WorldCurvature);
        Spawn(R"(<Object use="Stage/Cameras"/>)");
        Camera::Main()->SetFieldOfView(AppManager::GetFieldOfView(Screen::Aspect()));
    }

    // The centre of the light in a picture that is otherwise black.
    static Vec2 CenterOfLight(const Picture& picture) {
        Vec3 sum(0);
        for (int y = 0; y < picture.size.y; ++y)
            for (int x = 0; x < picture.size.x; ++x) sum += (Vec3(x, y, 0.5f) + 0.5f) * picture.At({x, y}).r;
        return Vec2(sum) / sum.z;
    }
};

TEST_F(HorizonTest, AMarkerShowsWhereTheMappingPutsIt) {
    for (const Vec2i& size : {Vec2i(720, 1280), Vec2i(720, 1680), Vec2i(960, 1280)}) {
        Start(size);
        const Camera& camera = *Camera::Main();
        Object& marker = Spawn(R"(<Object euler="45 0 0">
            <SpriteRenderer sprite="ui/white" size="0.12 0.12" material="World"/></Object>)");
        Object& field = Spawn(R"(<Object><FieldRegion anchor="0.3"/></Object>)");
        for (const bool isCropped : {true, false}) {
            field.SetActive(isCropped);
            for (const Vec3& point : {Vec3(-4.3f, 0, -0.4f), Vec3(4.2f, 0.5f, -3), Vec3(4.5f, 3, 5)}) {
                marker.SetPosition(point);
                Step();
                const Vec3 sunk = point + UIEffector::CurvedWorldShift(camera, point, AppDef::WorldCurvature);
                const Vec2 predicted =
                    camera.GetObject().Get<IPictureBend>()->BendViewportPoint(camera.WorldToViewport(sunk)) *
                    Vec2(size);
                EXPECT_LT(glm::distance(CenterOfLight(Render()), predicted), 2) << size.y << " " << point.x;
            }
        }
        EXPECT_EQ(camera.Region(), (Rect{{0, 0}, {1, 1}}));
    }
}

// The bend takes in more of the picture across than it shows on the battlefield's lower half, where the fight is; the
// picture of the battlefield above the board still costs hardly more to paint than the screen's own pixels that it
// fills.
TEST_F(HorizonTest, TheBattlefieldsPictureHasAboutThePixelsThatItFills) {
    Start({720, 1280});
    const Rect region{{0, 0.45f}, {1, 0.55f}};
    const Vec2 pixels =
        region.size * Vec2(Screen::Size()) * PostEffectRoundHorizon::Instance().SourceResolution(region);
    EXPECT_LT(pixels.x * pixels.y, 1.05f * region.size.x * region.size.y * 720 * 1280);
}

TEST_F(HorizonTest, ScreenToWorldAndBackIsTheSamePoint) {
    Start({720, 1280});
    const auto& canvas = *Spawn("<Object><Canvas/></Object>").Get<Canvas>();
    const auto& horizon = PostEffectRoundHorizon::Instance();
    for (const Vec2& screen : {Vec2(360, 640), Vec2(20, 30), Vec2(700, 1200)}) {
        const Vec3 world = horizon.ScreenToWorldPoint(screen, *Camera::Main(), 4.5f);
        const Vec2 onCanvas = horizon.WorldToScreenSpaceCameraPoint(world, *Camera::Main(), canvas);
        EXPECT_LT(glm::distance(onCanvas, screen - Vec2(360, 640)), 0.1f);
    }
}

TEST_F(HorizonTest, TheHoleOpensAroundItsTarget) {
    Spawn(R"(<Object tag="MainCamera">
        <Camera isOrthographic="true" orthographicSize="6.4" background="#ffffff"/>
        <CameraPostEffect material="Opaque"/>
        <HoleEffect size="0.1" refTarget="target"/>
        <Object name="target" pos="1 2 5"/></Object>)");
    EXPECT_LT(glm::distance(CenterOfLight(Render()), Vec2(460, 840)), 2);
    EXPECT_THAT(Pixel({460, 950}), IsColor("#ffffff"));
    EXPECT_THAT(Pixel({460, 990}), IsColor("#000000"));
}

// Scenery that stands still is painted from a picture kept of it: it must look the same, and every change must show at
// once, whether of a drawable in it or of the view. A kept run that begins the picture is copied into it, and one that
// lies over something else is blended.
TEST_F(HorizonTest, StillSceneryIsKeptAsItLooksAndFollowsEveryChange) {
    const auto largestDifference = [](const Picture& a, const Picture& b) {
        int largest = 0;
        for (size_t i = 0; i < a.pixels.size(); ++i) largest = std::max(largest, std::abs(a.pixels[i] - b.pixels[i]));
        return largest;
    };
    for (const float movingDepth : {3, 7}) {
        Start({720, 1280});
        Object& scenery = Spawn(R"(<Object>
            <Object pos="-1 0 6"><SpriteRenderer sprite="ui/white" size="18 12" color="#204060" material="World"/></Object>
            <Object pos="-1 0 5.5"><SpriteRenderer sprite="ui/white" size="18 12" color="#60a02080" material="World"/></Object>
            <Object pos="-1 0 5"><SpriteRenderer sprite="ui/white" size="18 12" color="#a0602080" material="World"/></Object>
            <Object name="near" pos="-1 0 4">
                <SpriteRenderer sprite="ui/white" size="18 12" color="#20a02060" material="World"/></Object>
            <Object name="moving"><SpriteRenderer sprite="ui/white" size="2 2" material="World"/></Object>
            </Object>)");
        Object& moving = *scenery.Find("moving");
        const auto paint = [&](int frame) {
            moving.SetPosition({frame % 3 * 0.5f, 1, movingDepth});
            return Render();
        };
        int unkeptDraws = 0;
        const auto settle = [&] {
            for (int frame = 1; frame <= 32; ++frame) paint(frame);
            const Picture picture = paint(0);
            EXPECT_EQ(GetDisplay().LastCost().keptLayers, 1) << movingDepth;
            // The scenery's one batch now takes a draw call for the layer and one for the sprite that moves.
            EXPECT_EQ(GetDisplay().LastCost().drawCalls, unkeptDraws + 1) << movingDepth;
            return picture;
        };

        const Picture painted = paint(0);
        EXPECT_EQ(GetDisplay().LastCost().keptLayers, 0);
        unkeptDraws = GetDisplay().LastCost().drawCalls;
        EXPECT_LE(largestDifference(painted, settle()), 1) << "blending a kept layer may round differently";

        scenery.Find("near")->Get<SpriteRenderer>()->SetColor(Color(0, 0, 1, 0.5f));
        const Picture changed = paint(0);
        EXPECT_GT(largestDifference(painted, changed), 50);
        EXPECT_LE(largestDifference(changed, settle()), 1);

        Camera::Main()->GetObject().SetPosition(Camera::Main()->GetObject().Position() + Vec3(0.3f, 0, 0));
        const Picture moved = paint(0);
        EXPECT_EQ(GetDisplay().LastCost().keptLayers, 0);
        EXPECT_GT(largestDifference(changed, moved), 50);
        EXPECT_LE(largestDifference(moved, settle()), 1);
    }
}

}  // namespace
}  // namespace loam

// The sceneries as the player sees them. LOAM_PICTURES=DIR keeps every one in every light.
#include <fmt/core.h>

#include "battle/stage/StageField.h"
#include "battle/stage/Weather.h"
#include "engine/render/Camera.h"
#include "engine/render/Frame.h"
#include "engine/render/Screen.h"
#include "engine/render/gl/GlPainter.h"
#include "engine/time/Time.h"
#include "framework/core/AppDef.h"
#include "framework/core/AppManager.h"
#include "framework/core/ResManager.h"
#include "support/RenderTest.h"

namespace loam {
namespace {

class SceneryTest : public RenderTest {
protected:
    Weather& Start(int id, Vec2i size = {720, 1280}) {
        Restart();
        AttachDisplay(size);
        ShaderGlobals::Set("_WorldCurvature", AppDef::WorldCurvature);
        Spawn(R"(<Object use="Stage/Cameras"/>)");
        Camera::Main()->SetFieldOfView(AppManager::GetFieldOfView(Screen::Aspect()));
        Camera::Main()->SetBackground(Gap);
        EXPECT_EQ(Clone(*ResManager::Instance().GetAreaStageField<StageField>(id)).ResourceId(), id);
        Weather& weather = *Spawn(R"(<Object use="Stage/Weather"/>)").Get<Weather>();
        Step();
        return weather;
    }

    // The pixels that nothing was painted on.
    static int Gaps(const Picture& picture) {
        int gaps = 0;
        for (int y = 0; y < picture.size.y; ++y)
            for (int x = 0; x < picture.size.x; ++x) gaps += picture.At({x, y}) == Gap;
        return gaps;
    }

    static constexpr Color Gap{1, 0, 1};
};

TEST_F(SceneryTest, EverySceneryFillsThePictureInEveryLightWithFewDrawCalls) {
    struct Light {
        const char* name;
        WeatherType type;
        float time;
    };
    for (const int id : {1, 2, 3, 4, 5, 100}) {
        Weather& weather = Start(id);
        for (const auto& [name, type, time] :
             {Light{"noon", WeatherType::Sunny, 0}, Light{"evening", WeatherType::Sunny, 0.5f},
              Light{"night", WeatherType::Sunny, 0.8f}, Light{"rain", WeatherType::Rainy, 0}}) {
            SCOPED_TRACE(fmt::format("{} {}", id, name));
            weather.SetWeatherQuick(type, time);
            RunFor(0.5f);
            EXPECT_EQ(Gaps(Render(fmt::format("{}_{}", id, name))), 0);
            EXPECT_LT(DrawCalls(), 15);
        }
    }
}

TEST_F(SceneryTest, HomeFillsEveryScreenShapeFromEveryCameraPose) {
    for (const Vec2i& size : {Vec2i(360, 840), Vec2i(360, 640), Vec2i(480, 640)}) {
        Start(100, size);
        Object& camera = Camera::Main()->GetObject();
        // The default, the camp, its overshoot both ways, and the loot box. The last number is the pitch.
        for (const Vec4& pose : {Vec4(0, 6, -13, 45), Vec4(0, 1.5f, -11, 30), Vec4(0, 1.05f, -10.8f, 28.5f),
                                 Vec4(0, 6.45f, -13.2f, 46.5f), Vec4(-4, 2, -10, 30)}) {
            camera.SetLocalPosition(pose);
            camera.SetLocalRotation(FromEuler({pose.w, 0, 0}));
            Step();
            EXPECT_EQ(Gaps(Render(fmt::format("{}x{}_{}", size.x, size.y, pose.y))), 0) << size.y << " " << pose.y;
        }
    }
}

// The home's backdrop, ground and paving stand still while its clouds drift and its plants sway, and are painted once
// into a layer of their own, which shows them as they are.
TEST_F(SceneryTest, TheHomesStillSceneryIsKeptAndLooksAsPainted) {
    Start(100);
    for (int frame = 0; frame < 40; ++frame) {
        Step();
        GetDisplay().Draw();
    }
    GetDisplay().Finish();
    EXPECT_FALSE(GetDisplay().LastCost().isRepeated) << "the clouds drift";
    EXPECT_EQ(GetDisplay().LastCost().keptLayers, 1);

    Time::SetScale(0);
    Step();
    const Picture kept = Render("kept");
    EXPECT_EQ(GetDisplay().LastCost().keptLayers, 1);
    // A move there and back makes the layer settle anew.
    Object& camera = Camera::Main()->GetObject();
    const Vec3 pose = camera.LocalPosition();
    camera.SetLocalPosition(pose + Vec3(0.2f, 0, 0));
    Render();
    camera.SetLocalPosition(pose);
    const Picture painted = Render("painted");
    EXPECT_EQ(GetDisplay().LastCost().keptLayers, 0);
    int largest = 0;
    for (size_t i = 0; i < kept.pixels.size(); ++i)
        largest = std::max(largest, std::abs(kept.pixels[i] - painted.pixels[i]));
    EXPECT_LE(largest, 1) << "blending a kept layer may round differently";
    Time::SetScale(1);
}

// At rest the home's plants and figures move in a band of the world, and its clouds drift by a fraction of a pixel
// now and then: each frame paints again only that part of the world's picture, and of the screen only where the bend of
// the horizon shows it, which looks just as a frame painted whole. The painter shares the display's context, as the
// display's own does.
TEST_F(SceneryTest, TheHomeAtRestPaintsOnlyWhatMovesAsAWholePaintWould) {
    Start(100);
    GLint attributes = 0;
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &attributes);
    {
        GlPainter painter;
        Frame frame;
        double painted = 0, paintedWorld = 0;
        constexpr int Frames = 12;
        for (int i = 0; i < 8 + Frames; ++i) {
            Step();
            frame.Build();
            painter.PaintOffscreen(frame, Screen::Size(), true);
            if (i < 8) continue;
            painted += painter.PaintedShare() / Frames;
            paintedWorld += painter.PaintedSourceShare() / Frames;
            if (i % 4 != 0) continue;
            // A capture paints the frame whole, from the same kept layers.
            const Picture part = painter.ReadOffscreen(Screen::Size());
            painter.PaintOffscreen(frame, Screen::Size(), false);
            EXPECT_EQ(painter.PaintedShare(), 1);
            EXPECT_EQ(part.pixels, painter.ReadOffscreen(Screen::Size()).pixels) << i;
        }
        // Clouds that moved in every frame would take in a band across the sky, twice as much of the world.
        EXPECT_LT(painted, 0.45);
        EXPECT_LT(paintedWorld, 0.15);
    }
    glBindVertexArray(static_cast<GLuint>(attributes));
}

}  // namespace
}  // namespace loam

#include "battle/stage/StageRoots.h"
#include "engine/render/Material.h"
#include "support/EngineTest.h"

namespace loam {
namespace {

using PlayStageTest = EngineTest;

// The main camera and its globals outlive the play scene: a shade left behind would darken the home's figures.
TEST_F(PlayStageTest, TheBattleShadesItsBackRanksOnlyWhileItLasts) {
    Object& stage = Spawn(R"(<Object><PlayStage figureShade="#8090a080" figureShadeDepth="-2 6"/></Object>)");
    Step();
    EXPECT_NEAR(ShaderGlobals::Get("_FigureShade").a, 0.5f, 0.01f);
    EXPECT_EQ(ShaderGlobals::Get("_FigureShadeDepth"), Vec4(-2, 0.125f, 0, 0));

    stage.Destroy();
    Step();
    EXPECT_EQ(ShaderGlobals::Get("_FigureShade"), Vec4(0));
    EXPECT_EQ(ShaderGlobals::Get("_FigureShadeDepth"), Vec4(0));
}

}  // namespace
}  // namespace loam

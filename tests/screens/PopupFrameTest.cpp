// Where the home's popups stand on the narrowest screen.
#include <fmt/core.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "support/RenderTest.h"

namespace loam {
namespace {

struct PopupFrameTest : RenderTest {};

// On a screen 720 wide, every popup's close button stands whole on the screen, clear of its edge.
TEST_F(PopupFrameTest, EveryCloseButtonStandsWholeOnANarrowScreen) {
    for (const char* name : {"Home/PartySelectPopup", "Home/AreaStagePopup", "Home/Roster/PartyPopup",
                             "Home/Roster/CharaMergePopup", "Home/Roster/CharaDetailPopup", "Home/Quest/QuestPopup"}) {
        SCOPED_TRACE(name);
        Object& canvas = Spawn(fmt::format(R"(<Object><Canvas/><Object use="Layouts/{}"/></Object>)", name));
        Object& popup = *canvas.Children().front();
        popup.SetActive(true);
        Layout::Rebuild(canvas);
        const Object* close = popup.Find("window/btnClose");
        ASSERT_NE(close, nullptr);
        const Rect screen = canvas.WorldRect(), button = close->WorldRect();
        EXPECT_GE(button.min.x, screen.min.x + 2);
        EXPECT_LE(button.Max().x, screen.Max().x - 2);
        canvas.Destroy();
    }
}

}  // namespace
}  // namespace loam

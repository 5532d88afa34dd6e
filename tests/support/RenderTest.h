// The fixture of every test that looks at pictures: a running engine attached to an offscreen display of 720 x 1280.
// Set LOAM_PICTURES to a folder to have every picture written there, named after its test.
#pragma once

#include <gmock/gmock.h>

#include "engine/platform/Display.h"
#include "support/EngineTest.h"

namespace loam {

void PrintTo(const Color& color, std::ostream* stream);

// Matches a colour written "#rrggbb", give or take `tolerance` of 255 in each channel.
testing::Matcher<Color> IsColor(std::string_view text, int tolerance = 3);

class RenderTest : public virtual EngineTest {
protected:
    RenderTest();

    // Shared by all tests of the program, since making one is slow.
    static Display& GetDisplay();
    // Also needed after Restart.
    static void AttachDisplay(Vec2i size = {720, 1280});

    // Paints the game as it stands, without running a frame.
    const Picture& Render(std::string_view label = "");
    // Of the last picture, from its lower left corner.
    Color Pixel(Vec2 screenPoint) const { return m_Picture.At(screenPoint); }
    static int DrawCalls() { return GetDisplay().LastCost().drawCalls; }

private:
    Picture m_Picture;
};

}  // namespace loam

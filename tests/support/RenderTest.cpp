/*
 * Captures what one display, shared by the whole program, shows of the running engine, and matches
 * colours in it. The constructor attaches the display to the engine that the base fixture has
 * already started. Each Render overwrites the same picture, so a reference kept from an earlier
 * call shows the newer one.
 */
#include "support/RenderTest.h"

#include <cstdlib>

#include <fmt/core.h>

#include "engine/resources/Files.h"

namespace loam {
namespace {

MATCHER_P2(IsNearColor, expected, tolerance, "is near " + testing::PrintToString(expected)) {
    const Vec4 off = glm::abs(arg.ToVec() - expected.ToVec()) * 255.f;
    // Alpha is not compared. The extra half step absorbs fractions: with a tolerance of 3, a
    // channel that is off by 3.4 passes and one off by 3.5 fails.
    return std::max({off.x, off.y, off.z}) < static_cast<float>(tolerance) + 0.5f;
}

}  // namespace

void PrintTo(const Color& color, std::ostream* stream) {
    const glm::ivec4 bytes = glm::round(color.ToVec() * 255.f);
    *stream << fmt::format("#{:02x}{:02x}{:02x}{:02x}", bytes.x, bytes.y, bytes.z, bytes.w);
}

testing::Matcher<Color> IsColor(std::string_view text, int tolerance) {
    Color expected;
    ParseValue(text, expected);
    return IsNearColor(expected, tolerance);
}

RenderTest::RenderTest() {
    AttachDisplay();
}

Display& RenderTest::GetDisplay() {
    // Never destroyed: the graphics driver's own exit handlers may run first.
    static Display& display = *new Display(Vec2i(720, 1280));
    return display;
}

void RenderTest::AttachDisplay(Vec2i size) {
    GetDisplay().SetOffscreenSize(size);
    GetDisplay().Attach();
}

const Picture& RenderTest::Render(std::string_view label) {
    m_Picture = GetDisplay().Capture();
    if (const char* folder = std::getenv("LOAM_PICTURES")) {
        const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
        Files::WriteAtomically(fmt::format("{}/{}.{}{}{}.png", folder, test.test_suite_name(), test.name(),
                                           label.empty() ? "" : ".", label),
                               m_Picture.ToPng());
    }
    return m_Picture;
}

}  // namespace loam

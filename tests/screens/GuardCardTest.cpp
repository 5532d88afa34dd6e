// How a guard's card in a list to choose from looks while it can be chosen and while it is greyed.
#include <algorithm>
#include <cmath>

#include "screens/common/CharacterButton.h"
#include "support/RenderTest.h"

namespace loam {
namespace {

struct GuardCardTest : RenderTest {
    // The light of a colour as the eye weighs it.
    static float Luminance(const Color& color) {
        const auto linear = [](float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); };
        return 0.2126f * linear(color.r) + 0.7152f * linear(color.g) + 0.0722f * linear(color.b);
    }

    // How far the lightest pixel of the rectangle stands from its darkest, as the ratio of their light, so that 1 is
    // none and 21 is black on white.
    float Contrast(const Rect& rect) const {
        float darkest = 1, lightest = 0;
        for (float y = rect.min.y; y < rect.Max().y; ++y)
            for (float x = rect.min.x; x < rect.Max().x; ++x) {
                const float light = Luminance(Pixel(Vec2(360 + x, 640 + y)));
                darkest = std::min(darkest, light);
                lightest = std::max(lightest, light);
            }
        return (lightest + 0.05f) / (darkest + 0.05f);
    }

    // Where the label's letters stand, in canvas pixels from its centre.
    static Rect LettersRect(const Object& node) {
        const Rect rect = node.Get<Label>()->TextRect();
        const Vec3 a = node.TransformPoint(Vec3(rect.min, 0)), b = node.TransformPoint(Vec3(rect.Max(), 0));
        return {glm::min(Vec2(a), Vec2(b)), glm::abs(Vec2(b) - Vec2(a))};
    }
};

// A greyed card's level reads as readily as that of a card that can be chosen, while its face is still grey.
TEST_F(GuardCardTest, AGreyedCardsLevelReadsAgainstItsGreyFace) {
    Object& canvas = Spawn(R"(<Object><Canvas/>
        <Object name="open" pos="-120 0" use="Layouts/Common/CharacterButton"/>
        <Object name="greyed" pos="120 0" use="Layouts/Common/CharacterButton"/></Object>)");
    for (const char* name : {"open", "greyed"})
        canvas.Find(name)->Find("pnlIcon/caption")->Get<Label>()->SetText("Lv.10");
    canvas.Find("greyed")->Get<CharacterButton>()->SetSelectLock(true);
    Step();
    Render();
    // Beside the portrait's frame, on the card's face.
    const auto face = [&](const char* name) {
        const Rect card = canvas.Find(name)->WorldRect();
        return Luminance(Pixel(Vec2(360 + card.min.x + 12, 640 + card.min.y + card.size.y / 2)));
    };
    EXPECT_LT(face("greyed"), 0.5f * face("open"));
    const float open = Contrast(LettersRect(*canvas.Find("open/pnlIcon/caption")));
    const float greyed = Contrast(LettersRect(*canvas.Find("greyed/pnlIcon/caption")));
    EXPECT_GT(open, 10);
    EXPECT_GT(greyed, 10);
}

}  // namespace
}  // namespace loam

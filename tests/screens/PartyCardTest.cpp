#include "framework/core/AppText.h"
#include "screens/common/StatusPanel.h"
#include "support/EngineTest.h"

namespace loam {
namespace {

using PartyCardTest = EngineTest;

// Where the label's letters stand in the world.
Rect LettersRect(const Object& node) {
    const Rect rect = node.Get<Label>()->TextRect();
    const Vec3 a = node.TransformPoint(Vec3(rect.min, 0)), b = node.TransformPoint(Vec3(rect.Max(), 0));
    return {glm::min(Vec2(a), Vec2(b)), glm::abs(Vec2(b) - Vec2(a))};
}

// A figure of four digits and a group mark reads whole beside its icon, in every language's way of writing it.
TEST_F(PartyCardTest, FourDigitFiguresStayClearOfTheirIcons) {
    Object& canvas = Spawn(R"(<Object><Canvas/><Object name="card" use="Layouts/Common/PartyMemberButton"/></Object>)");
    const Object& card = *canvas.Find("card");
    const std::pair<const char*, const char*> rows[] = {
        {"lblAtk", "imgAtk"}, {"lblMag", "imgMag"}, {"lblLife", "imgLife"}};
    for (const auto language : {AppRes::Language::English, AppRes::Language::Spanish, AppRes::Language::Japanese,
                                AppRes::Language::ChineseSimplified}) {
        AppText::Instance().SetLanguage(language);
        for (const std::int64_t figure : {1188, 9999}) {
            for (const auto& [labelName, iconName] : rows)
                card.Find(labelName)->Get<Label>()->SetText(AppRes::ToNumber(figure));
            Step();
            for (const auto& [labelName, iconName] : rows) {
                SCOPED_TRACE(testing::Message() << labelName << " " << static_cast<int>(language) << " " << figure);
                const Object& label = *card.Find(labelName);
                // Letters smaller than this are hard to read on a phone.
                EXPECT_GE(label.Get<Label>()->FittedFontSize(), 22);
                EXPECT_GE(LettersRect(label).min.x - card.Find(iconName)->WorldRect().Max().x, 2);
                EXPECT_LE(LettersRect(label).Max().x, card.WorldRect().Max().x);
            }
        }
    }
}

}  // namespace
}  // namespace loam

/*
 * Checks the short caption that an equipment button makes from an item's bonuses.
 */
#include "framework/core/AppText.h"
#include "screens/common/IconPanelButton.h"
#include "support/EngineTest.h"

namespace loam {
namespace {

using EquipmentCaptionTest = EngineTest;

TEST_F(EquipmentCaptionTest, NamesTheGreatestBonusThatIsNotZero) {
    AppText::Instance().SetLanguage(AppRes::Language::English);
    // Values compare with their sign, so 1 beats -20 and -2 beats -8. Zeros are passed over, HP
    // wins its tie with STR, and dots tell of further bonuses.
    const std::pair<DBMItem, std::string> cases[] = {
        {{}, ""},
        {{.val_dex = 5}, "DEX+5"},
        {{.val_life = 10, .val_str = 10}, "HP+10..."},
        {{.val_life = -20, .val_luk = 1}, "LUK+1..."},
        {{.val_agi = -3}, "AGI-3"},
        {{.val_str = -8, .val_men = -2}, "MEN-2..."},
    };
    for (const auto& [item, caption] : cases) EXPECT_EQ(EquipmentButton::GetStatCaption(item), caption);
}

}  // namespace
}  // namespace loam

/*
 * Spends what the player has earned, in a fixed order: rewards are collected first, so that the
 * gems they bring count when draws and talents are decided. Draw and Learn both weigh their
 * spending by CheapestTalent, which is read afresh from the model. Each opens its tab only when
 * there is something to buy or a tutorial step to do there, and returns to an uncovered home after
 * a purchase before it looks for the next.
 */
#include <fmt/core.h>

#include "Chores.h"
#include "gamestate/models/LootBoxModel.h"
#include "gamestate/models/QuestModel.h"
#include "gamestate/models/TalentModel.h"
#include "gamestate/models/UserModel.h"
#include "gamestate/tutorial/TutorialManager.h"
#include "screens/home/talent/TalentNodeButton.h"

namespace loam::playtest {
namespace {

using TutorialManagerExtension::CanDone;

// Gems go to talents up to this price first, and from then on to talents and draws by turns of chance.
constexpr int CheapTalent = 30, PercentDrawing = 15;

bool CanPay(int gems) {
    return UserModel::Instance().CanConsumeGem(gems);
}

std::optional<TalentInfo> CheapestTalent() {
    auto talents = TalentModel::Instance().GetTalentInfos();
    // What remains is neither learned already nor still barred, so an empty list means that no
    // talent can be learned now, whatever the gems.
    std::erase_if(talents, [](const TalentInfo& talent) { return talent.IsUnlocked() || !talent.CanUnlock(); });
    if (talents.empty()) return {};
    return std::ranges::min(talents, {}, [](const TalentInfo& talent) { return talent.mTalent->unlock_gem; });
}

void Collect(Player& player) {
    if (player.TryTap("btnTimeBonus")) player.Await("btnStartMission");
    if (!QuestModel::Instance().IsExistAchieved()) return;
    player.Tap("btnQuest");
    player.Tap("questPopup/btnBulkEarn");
    player.Tap("questPopup/btnClose");
}

bool HasFreeDraw(const LootBoxInfo& box) {
    return box.CanAdUse() || (box.userItem && box.userItem->UsableCount() > 0);
}

void Draw(Player& player) {
    // The first box sets the price of a paid draw, so the list must not be empty.
    const auto boxes = LootBoxModel::Instance().GetLootBoxInfos();
    const auto talent = CheapestTalent();
    // With no talent to learn, gems that suffice are spent on a draw. A talent at 30 gems or less
    // holds the draw back, and one at 31 or more leaves it a chance of 15 in 100. The dice are
    // thrown only when that last case is reached.
    const bool isPaying =
        CanPay(boxes.front().lootBox->gem) &&
        (!talent || (talent->mTalent->unlock_gem > CheapTalent && player.dice.Chance(PercentDrawing)));
    if (!isPaying && std::ranges::none_of(boxes, HasFreeDraw) && !CanDone(TutorialStep::Shop)) return;
    if (!OpenTab(player, "btnTabShop")) return;

    // The node names count the boxes from 1. Each button is tapped until it can no longer be, so
    // several tickets are used up in one visit.
    for (size_t no = 1; no <= boxes.size(); ++no)
        for (const std::string_view button : {"btnDrawFree", "btnDrawTicket"})
            while (player.TryTap(fmt::format("pnlLootBoxBase#{}/{}", no, button))) player.AwaitHome();
    // At most one draw is paid for with gems in a visit, from the first box.
    if (isPaying && player.TryTap("pnlLootBoxBase#1/btnDrawGem")) player.AwaitHome();
}

void TapTalent(Player& player, int talentId) {
    player.Await("pnlTalentTab/btnHeroSkill");
    player.TapEntry(FindEntry<TalentNodeButton>(
        "pnlTalentTab", [&](const TalentNodeButton& node) { return node.talentInfo().TalentId() == talentId; }));
}

void Learn(Player& player) {
    const auto wanted = [] {
        const auto talent = CheapestTalent();
        // The price of using the talent is added to that of unlocking it, since a skill is also
        // switched on below. At 20 to unlock and 10 to use, 29 gems are not enough.
        return talent && CanPay(talent->mTalent->unlock_gem + talent->mTalent->use_gem) ? talent : std::nullopt;
    };
    if ((!wanted() && !CanDone(TutorialStep::Talent)) || !OpenTab(player, "btnTabTalent")) return;

    // Asked again after each purchase, because the gems have shrunk and new talents may have
    // opened.
    while (const auto talent = wanted()) {
        TapTalent(player, talent->TalentId());
        player.Tap("talentDetailPopup/btnUnlock");
        player.AwaitHome();
        // A talent of the skill type needs a second tap on its node, which now opens the popup
        // where the skill is raised or switched on.
        if (!talent->IsSkillType()) continue;
        TapTalent(player, talent->TalentId());
        player.Await("skillConfirmPopup/btnCancel");
        if (!player.TryTap("skillConfirmPopup/btnPlus")) player.Tap("skillConfirmPopup/tglOnOff");
        player.Tap("skillConfirmPopup/btnDecide");
        player.AwaitHome();
    }
    if (!CanDone(TutorialStep::Talent_HeroSkill)) return;
    player.Tap("pnlTalentTab/btnHeroSkill");
    player.Tap("heroSkillPopup/btnClose");
}

}  // namespace

void CollectAndSpend(Player& player) {
    Collect(player);
    Draw(player);
    Learn(player);
}

}  // namespace loam::playtest

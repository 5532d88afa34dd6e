/*
 * Tends the camp through taps and drags on the screen, while the game's models tell what is worth
 * doing. TendCamp merges guards first, then changes at most one member of the party, then trains
 * each guard of the party that results. Each chore first checks whether there is a gain to be had
 * or a tutorial step to take, and leaves its popup unopened otherwise. A chore that opened a popup
 * closes it again, as the next one taps the tab beneath.
 */
#include <fmt/core.h>

#include "Chores.h"
#include "framework/core/AppText.h"
#include "gamestate/models/CharacterModel.h"
#include "gamestate/models/ItemModel.h"
#include "gamestate/models/UserModel.h"
#include "gamestate/tutorial/TutorialManager.h"
#include "screens/common/CharacterButton.h"
#include "screens/common/IconPanelButton.h"

namespace loam::playtest {
namespace {

using TutorialManagerExtension::CanDone;
using Guard = std::shared_ptr<Member>;
using Slot = Member::EquipSlot;

// A guard is judged by the level that it could have after so many more.
constexpr int LevelsAhead = 25;

PartyInfo::Members Party() {
    return CharacterModel::Instance().GetCurrentParty()->members;
}

// The guard lists have cells only for the rows in sight, so the player scrolls until the guard is among them.
const Object& EntryOf(Player& player, std::string_view list, const Guard& guard) {
    const Object* entry = SeekInList(player.driver, list, [&]() -> const Object* {
        for (const MemberButton* button : ShownBelow<MemberButton>(list))
            if (button->member() == guard) return &button->GetObject();
        return nullptr;
    });
    if (!entry) throw Failure(std::string(list) + " lacks an entry that it should have");
    return *entry;
}

// The guard that stays and the one that goes. Those of the party stay.
std::optional<std::pair<Guard, Guard>> NextMerge() {
    const CharacterModel& model = CharacterModel::Instance();
    if (!model.CanMergeCharacter()) return {};
    MemberList guards = model.GetMembers();
    // With the party in front, the search below finds a party guard as the one that stays before
    // it tries a spare one; the stable partition keeps the order within both groups.
    std::ranges::stable_partition(guards, &Member::IsPartyMember);
    for (const Guard& main : guards)
        for (const Guard& sub : guards)
            if (main != sub && main->CanMerge() && main->IsMergeable(sub) && !sub->IsPartyMember())
                return {{main, sub}};
    return {};
}

void Merge(Player& player) {
    // The popup is also opened without a pair while the merging lesson can be done.
    if (!NextMerge() && !CanDone(TutorialStep::Camp_Merge)) return;
    player.Tap("pnlCampTab/btnMerge");
    player.Await("charaMergePopup/btnClose");
    // Asked anew after each merge, since the merge changes the guards that the next pair must come
    // from.
    while (const auto pair = NextMerge()) {
        // The guard that stays is tapped before the one that goes.
        for (const Guard& guard : {pair->first, pair->second})
            player.TapEntry(EntryOf(player, "charaMergePopup", guard));
        player.Tap("charaMergePopup/btnMerge");
        player.Await("charaMergePopup/btnClose");
    }
    player.Tap("charaMergePopup/btnClose");
    player.AwaitHome();
}

// The cap counts as much as the level: a guard at level 10 of at most 30 promises 30, one at level
// 5 of at most 80 promises 30 too, and at level 10 of 80 it promises 35.
int Promise(const Member& guard) {
    return std::min(guard.Level() + LevelsAhead, guard.MaxLevel());
}

// A guard from the list and the sub's slot that it should take. The main three only ever grow by merging.
std::optional<std::pair<Guard, int>> NextChange() {
    // Only a strictly greater promise counts, so two equal guards are not swapped back and forth
    // on each visit. Both must be of the same character kind.
    for (const Guard& guard : CharacterModel::Instance().GetMembers())
        for (const Guard& sub : Party())
            if (!guard->IsPartyMember() && !sub->IsMainMember() && Promise(*guard) > Promise(*sub) &&
                guard->mCharacter()->character_kind == sub->mCharacter()->character_kind)
                return {{guard, sub->PartyMemberNo()}};
    return {};
}

void Arrange(Player& player) {
    const auto change = NextChange();
    // Without a change the popup is still visited until the lesson about it is done.
    if (!change && TutorialManagerExtension::IsDone(TutorialStep::Camp_MemberChange)) return;
    player.Tap("pnlCampTab/btnParty");
    player.Tap("partyPopup/btnTabDeck");
    player.Await("partyPopup/btnClose");
    if (change) {
        const Object& entry = EntryOf(player, "partyPopup/scrCharacters", change->first);
        ScrollTo(player.driver, entry);
        const Object& slot = *FindShown(fmt::format("partyPopup/slot{}", change->second));
        player.driver.Drag(ScreenCenter(entry), ScreenCenter(slot), 0.5f);
    }
    player.Tap("partyPopup/btnClose");
    player.Await("pnlCampTab/btnParty");
    // The model is asked whether the drag took: the guard must now hold the number of the slot it
    // was dropped on.
    if (change && change->first->PartyMemberNo() != change->second) throw Failure("a drag did not change the party");
}

bool CanLevelUp(const Member& guard) {
    return guard.CanLevelUp() && guard.GetLevelUpCost(1) <= UserModel::Instance().GetUser()->gold;
}

// Weighs an item for one guard at its present level; no item is worth 0. Only the attack that
// suits the guard's higher base value counts, and it counts threefold, while life counts a fifth:
// attack 10 and life 50 make 30 + 10 = 40.
int Worth(const RowPtr<DBMItem>& item, const Member& guard) {
    if (!item) return 0;
    const BasicStatus base = BasicStatus::AtLevel(*guard.mCharacter(), guard.Level());
    const int attack = base.STR > base.INT ? item->GetSTR(base.STR) : item->GetINT(base.INT);
    return 3 * attack + item->GetLife(base.Life) / 5 + item->GetVIT(base.VIT) + item->GetMEN(base.MEN) +
           item->GetAGI(base.AGI) + item->GetDEX(base.DEX) + item->GetLUK(base.LUK);
}

// The best spare item that beats what the guard wears there, or null.
RowPtr<DBMItem> BetterItem(const Member& guard, Slot slot) {
    const RowPtr<DBMItem> worn = guard.GetEquipItem(slot);
    // Starting from the worn item means that a spare one must be worth strictly more, so an equal
    // one is left in the bag.
    RowPtr<DBMItem> best = worn;
    for (const ItemInfo& info : ItemModel::Instance().GetItemInfos(DBMItem::ItemKind::Artifact))
        if (info.Count() > 0 && info.mItem->IsMatchSlot(slot) &&
            info.mItem->IsEquipable(guard.mCharacter()->characterKind()) &&
            Worth(info.mItem, guard) > Worth(best, guard))
            best = info.mItem;
    return best == worn ? nullptr : best;
}

void Equip(Player& player, const Member& guard, Slot slot) {
    player.Await("charaDetailPopup/btnClose");
    // Chosen only now, after any levelling in Train, because the worth of an item depends on the
    // guard's level.
    const RowPtr<DBMItem> item = BetterItem(guard, slot);
    if (!item) return;
    player.Tap(slot == Slot::EquipMain ? "btnEquipMain" : "btnEquipSub");
    player.Await("equipmentPopup/btnClose");
    player.TapEntry(FindEntry<EquipmentButton>("equipmentPopup", [&](const EquipmentButton& entry) {
        return ShownText(entry.GetObject()).find(AppText::GetStr(item->name_key)) != std::string::npos;
    }));
    player.Tap("equipmentConfirmPopup/btnOk");
}

void Train(Player& player, const Guard& guard) {
    const CharacterModel& model = CharacterModel::Instance();
    // Both answers are taken before the popup opens, so that Train can return without a tap when
    // neither they nor a better item call for one.
    const bool isCurious = CanDone(TutorialStep::Camp_Retire) && model.CanRetireCharacter(guard->CharacterUId());
    const bool isLevelled = player.pace.isLevelling && CanLevelUp(*guard);
    if (!isCurious && !isLevelled && !BetterItem(*guard, Slot::EquipMain) && !BetterItem(*guard, Slot::EquipSub))
        return;

    player.Tap(fmt::format("pnlCampTab/btnMemberBase#{}", guard->PartyMemberNo()));
    if (isLevelled) {
        player.Tap("btnEnhance");
        player.Await("enhanceConfirmPopup/btnDecide");
        // Adds levels until the plus button can no longer be tapped, then pays for them all at
        // once.
        while (player.TryTap("enhanceConfirmPopup/btnPlus")) {
        }
        player.Tap("enhanceConfirmPopup/btnDecide");
    }
    for (const Slot slot : {Slot::EquipMain, Slot::EquipSub}) Equip(player, *guard, slot);
    if (isCurious) {
        // The retire popup is only looked at and closed again; nobody is retired.
        player.Tap("btnRetire");
        player.Tap("charaRetirePopup/btnClose");
    }
    player.Tap("charaDetailPopup/btnClose");
    player.AwaitHome();
}

}  // namespace

void TendCamp(Player& player) {
    if (!OpenTab(player, "btnTabCamp")) return;
    Merge(player);
    Arrange(player);
    // Party is asked after Arrange, so a guard that has just joined is trained too.
    for (const Guard& guard : Party()) Train(player, guard);
}

}  // namespace loam::playtest

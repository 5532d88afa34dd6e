// The flows that change one guard: its page with level-up, equipment and retirement, merging, and the stock.
#include "gamestate/models/CharacterModel.h"
#include "gamestate/models/ItemModel.h"
#include "gamestate/models/QuestModel.h"
#include "gamestate/models/RuleError.h"
#include "gamestate/models/UserModel.h"
#include "screens/common/GameData.h"
#include "screens/home/HomePresenter.h"
#include "screens/home/HomeView.h"
#include "screens/home/mission/PartySelectPopup.h"
#include "screens/home/party/PartyPopup.h"
#include "screens/home/roster/CharaDetailPopup.h"
#include "screens/home/roster/CharaMergePopup.h"
#include "screens/home/roster/CharaStockPopup.h"
#include "screens/home/roster/EnhanceConfirmPopup.h"
#include "screens/home/roster/EquipmentPopup.h"
#include "screens/home/roster/GuardConfirmPopups.h"

namespace loam {
namespace {

using EquipSlot = DBTCharacter::EquipSlot;

// Carries out the changes a player makes to a guard and keeps the open views in step with them.
// Each flow starts from a view's event, looks the guard up by uid, and usually asks through a
// confirm popup whose callback makes the change. Level-up, retirement, merging and stock transfer
// save at once, while an equipment change waits for the guard's page to close. Callbacks work from
// the uid or a copied row, because the answer comes after the method has returned. Gold is read
// anew after a change so that the views get the new amount.
CharacterModel& Roster() {
    return CharacterModel::Instance();
}

// Read from the user on each call, so a call after a payment gives the reduced amount. A user must
// already be loaded.
std::int64_t Gold() {
    return UserModel::Instance().GetUser()->gold;
}

// Spends nothing unless all of it can be paid.
bool EnhanceChara(std::int64_t uid, int levels) {
    const auto member = Roster().GetMember(uid);
    if (!member) return false;
    const int cost = member->GetLevelUpCost(levels);
    // Both prices are for all the levels together, and an exact match is enough: a cost of 300
    // passes with 300 gold and fails with 299.
    if (Gold() < cost || member->tCharacter()->exp < member->GetLevelUpExp(levels)) return false;
    // The roster can still refuse, so the gold is taken only after it has agreed.
    if (!Roster().Enhance(uid, levels)) return false;
    UserModel::Instance().ConsumeGold(cost);
    // Reported before the save, so that the quest's progress is stored together with the new
    // level.
    QuestModel::OnEnhanceChara(member->mCharacter()->characterKind(), levels);
    SaveGame();
    return true;
}

}  // namespace

void HomePresenter::DescribeRoster(FieldList& fields) {
    LOAM_ADD_FIELDS(fields, charaDetailPopup, enhanceConfirmPopup, equipmentPopup, equipmentConfirmPopup,
                    charaRetirePopup, charaMergePopup, charaStockPopup, charaStockConfirmPopup);
}

void HomePresenter::SetupRosterEvent() {
    homeView->onShowMemberDetail.Add(*this, [this](std::int64_t uid) { OnShowCharaDetail(homeView, uid); });
    homeView->onShowMerge.Add(*this, [this] { OnShowMerge(); });
    homeView->onShowCharaStock.Add(*this, [this] { OnShowCharaStock(); });
    partyPopup->onShowChara.Add(*this, [this](std::int64_t uid) {
        // The party popup gets its tutorial display back once the guard's page has closed; the
        // other two openers pass no close action.
        OnShowCharaDetail(partyPopup, uid, [this] { partyPopup->SetTutorialDisplay(); });
    });
    partySelectPopup->onShowChara.Add(*this, [this](std::int64_t uid) { OnShowCharaDetail(partySelectPopup, uid); });

    charaDetailPopup->onCharaEnhance.Add(*this, std::bind_front(&HomePresenter::OnCharaEnhance, this));
    charaDetailPopup->onShowEquipment.Add(*this, std::bind_front(&HomePresenter::OnShowEquipment, this));
    charaDetailPopup->onCharaRetire.Add(*this, std::bind_front(&HomePresenter::OnCharaRetire, this));
    // As after a lesson that leaves nothing to do in its popup, the hand leads out of the guard's page.
    charaDetailPopup->onLessonAnswered.Add(*this, [this] { homeView->PointAtCloseOf(*charaDetailPopup); });
    SetupHint(*charaDetailPopup);
    // The equipment popup only raises the event; the confirm popup is opened here on top of it,
    // and its answer goes straight back through onClose.
    equipmentPopup->onConfirmEquip.Add(*this, [this](const Vec3& posUI, const DBMItem& mItemNew,
                                                     const DBMItem* mItemNow, EquipmentConfirmPopup::OnClose onClose) {
        equipmentConfirmPopup->ShowConfirm(equipmentPopup, posUI, mItemNew, mItemNow, std::move(onClose));
    });
    equipmentPopup->onEquipItem.Add(*this, std::bind_front(&HomePresenter::OnEquipItem, this));
    charaMergePopup->onMerge.Add(*this, std::bind_front(&HomePresenter::OnCharaMerge, this));
    SetupHint(*charaMergePopup);
    charaStockPopup->onConfirmTransfer.Add(*this, std::bind_front(&HomePresenter::OnConfirmTransfer, this));
}

void HomePresenter::OnShowCharaDetail(UIView* parent, std::int64_t uid, Action onClose) {
    const auto member = Roster().GetMember(uid);
    if (!member) return;
    const auto onDone = [this, onClose = std::move(onClose)](CharaDetailPopup::DoneAction action) {
        // Level-up and retirement have saved by themselves. An equipment change has not, and this
        // is the save that stores it.
        if (action == CharaDetailPopup::DoneAction::Modify) {
            SaveGame();
            homeView->RefreshParty();
            // Both may be open, one over the other.
            partyPopup->RefreshStatus();
            partySelectPopup->RefreshStatus();
        }
        // Runs after the refreshes and for every action, not only Modify. It is empty when the
        // opener passed none.
        if (onClose) onClose();
    };
    // The gold and the right to retire are those of this moment; a later level-up hands the page
    // its new gold through onEnhanced.
    charaDetailPopup->ShowCharaDetail(parent, Gold(), member, Roster().CanRetireCharacter(uid), onDone);
}

void HomePresenter::OnCharaEnhance(std::int64_t uid, const Vec3& posUI,
                                   std::function<void(bool, std::int64_t)> onEnhanced) {
    const auto member = Roster().GetMember(uid);
    if (!member) return;
    const auto onPreview = [this](int level) { charaDetailPopup->PreviewStatus(level); };
    // Copies uid and onEnhanced, since the confirm popup answers after this method has returned.
    const auto onDone = [=, this](EnhanceConfirmPopup::DoneAction action, int levels) {
        // EnhanceChara runs only on Decide, so a cancelled popup spends nothing, and it checks the
        // price again before paying.
        const bool isEnhanced = action == EnhanceConfirmPopup::DoneAction::Decide && EnhanceChara(uid, levels);
        if (isEnhanced) {
            homeView->SetGold(Gold());
            RefreshHeroAndParty();
        }
        // Called on a cancel or a refusal too, so the page always gets an answer. With 1000 gold
        // and a cost of 300 it receives true and 700, or false and 1000 after a cancel.
        onEnhanced(isEnhanced, Gold());
    };
    enhanceConfirmPopup->ShowEnhanceConfirm(charaDetailPopup, posUI, member, Gold(), onPreview, onDone);
}

void HomePresenter::OnShowEquipment(std::int64_t uid, EquipSlot slot, std::function<void(bool)> onClose) {
    const auto member = Roster().GetMember(uid);
    if (!member) {
        // The caller waits for an answer, so a missing guard counts as no change.
        onClose(false);
        return;
    }
    equipmentPopup->ShowEquipmentItem(
        charaDetailPopup, uid, member->mCharacter()->characterKind(), slot, member->GetEquipItem(slot),
        ItemModel::Instance().GetItemInfos(DBMItem::ItemKind::None),
        [onClose](EquipmentPopup::DoneAction action) { onClose(action == EquipmentPopup::DoneAction::Modify); });
}

// The change is saved when the guard's page closes.
void HomePresenter::OnEquipItem(std::int64_t uid, int itemId, EquipSlot slot) {
    if (!Roster().GetMember(uid)) return;
    ItemModel& items = ItemModel::Instance();
    RowPtr<DBMItem> item;
    // An id of 0 or less leaves item null, which empties the slot.
    if (itemId > 0) {
        item = items.GetMasterItem(itemId);
        if (!item) throw RuleError("not found item:{}", itemId);
        // First, since this is the step that can be refused.
        items.EquipItem(itemId, 1);
    }
    // Gives back the item that was in the slot, if there was one. Replacing item 7 with item 12
    // takes one 12 above and releases one 7 here; emptying the slot only releases the 7. If taking
    // the 12 is refused by an exception, this line is not reached and the guard keeps the 7.
    if (const int previous = Roster().EquipItem(uid, item, slot); previous > 0) items.UnequipItem(previous, 1);
    RefreshHeroAndParty();
}

void HomePresenter::OnCharaRetire(std::int64_t uid) {
    const auto member = Roster().GetMember(uid);
    // The page was told whether retiring is allowed when it opened, so the roster is asked again
    // at the moment of the request.
    if (!member || !Roster().CanRetireCharacter(uid)) return;
    // Any answer but Decide leaves the page open, so its tutorial display is brought back; on
    // Decide, RetireChara hides the page.
    const auto onDone = [this, uid](CharaRetirePopup::DoneAction action) {
        if (action == CharaRetirePopup::DoneAction::Decide)
            RetireChara(uid);
        else
            charaDetailPopup->SetTutorialDisplay();
    };
    charaRetirePopup->ShowRetire(charaDetailPopup, *member, Roster().GetRetireGold(uid), onDone);
}

void HomePresenter::RetireChara(std::int64_t uid) {
    CharacterModel& roster = Roster();
    if (!roster.GetMember(uid)) return;
    // Read while the guard is still in the roster, as the next step removes it.
    const int gold = roster.GetRetireGold(uid);
    const bool wasInParty = roster.RetireCharacter(uid);
    UserModel::Instance().AddGold(gold);
    // One save covers both the loss of the guard and the gold paid for it, so neither is stored
    // without the other.
    SaveGame();

    if (wasInParty) RefreshHeroAndParty();
    homeView->SetGold(Gold());
    homeView->SetMergeable(roster.IsMergeable());
    if (partyPopup->IsVisible()) partyPopup->RefreshCharacters(roster.GetMembers(), roster.CountMaxCharacter());
    RefreshPartyPopups();
    // The page shows a guard who is gone, so it closes once the views beneath it are up to date.
    charaDetailPopup->Hide();
}

void HomePresenter::OnShowMerge() {
    charaMergePopup->ShowMerge(homeView, Roster().GetMergeableMembers(), Roster().CanMergeCharacter());
}

void HomePresenter::OnCharaMerge(std::int64_t mainUId, std::int64_t subUId) {
    CharacterModel& roster = Roster();
    if (!roster.GetMember(mainUId) || !roster.GetMember(subUId)) return;
    const bool wasInParty = roster.MergeCharacter(mainUId, subUId);
    // Saved before the result is shown, so leaving during the reveal does not undo the merge.
    SaveGame();
    // The home's party and merge mark wait until the popup reports the reveal, although the roster
    // has already changed.
    const auto onRevealed = [this, wasInParty] {
        if (wasInParty) RefreshHeroAndParty();
        homeView->SetMergeable(Roster().IsMergeable());
    };
    // The merged guard keeps mainUId. The lookup is dereferenced unchecked, so it relies on the
    // main guard staying in the roster.
    charaMergePopup->ViewMergedCharacters(*roster.GetMember(mainUId), roster.GetMergeableMembers(),
                                          roster.CanMergeCharacter(), onRevealed);
}

void HomePresenter::OnShowCharaStock() {
    const CharacterModel& roster = Roster();
    charaStockPopup->ShowCharaStock(homeView, roster.GetCharacterStocks(), roster.CountCharacters(),
                                    roster.CountMaxCharacter());
}

void HomePresenter::OnConfirmTransfer(const CharaStockInfo& stock) {
    // Copies the stock entry, because the reference passed in may not last until the player
    // answers.
    const auto onDone = [this, entry = stock.tCharaStock](CharaStockConfirmPopup::DoneAction action) {
        if (action != CharaStockConfirmPopup::DoneAction::Transfer) return;
        CharacterModel& roster = Roster();
        roster.TransferStockCharacter(entry->character_id, entry->rarity);
        SaveGame();
        // The list and the counts are read again after the transfer, the same three values the
        // popup was opened with.
        charaStockPopup->RefreshCharaStock(roster.GetCharacterStocks(), roster.CountCharacters(),
                                           roster.CountMaxCharacter());
    };
    charaStockConfirmPopup->ShowTransferConfirm(charaStockPopup, stock, onDone);
}

}  // namespace loam

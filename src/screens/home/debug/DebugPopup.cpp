/*
 * Changes the player's holdings directly through the models and notes in m_IsChanged that
 * something was done. Gold, gems and items change at each step, while experience is first gathered
 * in m_AddExp and given to the party only by btnExpDone. The steppers share SetupRepeat, so a tap
 * and a hold end in the same function. After a change of a number, ShowNumbers writes all three
 * labels again.
 */
#include "screens/home/debug/DebugPopup.h"

#include "framework/core/AppText.h"
#include "framework/core/ResManager.h"
#include "framework/ui/UIHelpers.h"
#include "gamestate/models/CharacterModel.h"
#include "gamestate/models/ItemModel.h"
#include "gamestate/models/UserModel.h"

namespace loam {
namespace {

constexpr int FullPercent = 100;

// An item the player has no entry for gets an empty caption.
std::string CountText(int itemId) {
    const auto item = ItemModel::Instance().GetItem(itemId);
    return item ? FormatText("x{0}", item->UsableCount()) : "";
}

}  // namespace

LOAM_REGISTER(DebugPopup);

void DebugPopup::Started() {
    SetupClose(*this, btnClose, pnlClickable);
    const auto setupPair = [this](UIButton& plus, UIButton& minus, int step, void (DebugPopup::*add)(int)) {
        SetupRepeat(plus, step, std::bind_front(add, this));
        SetupRepeat(minus, -step, std::bind_front(add, this));
    };
    setupPair(*btnGoldAdd, *btnGoldSub, GoldStep, &DebugPopup::AddGold);
    setupPair(*btnGemAdd, *btnGemSub, GemStep, &DebugPopup::AddGem);
    setupPair(*btnExpAdd, *btnExpSub, ExpStep, &DebugPopup::AddExp);
    // m_AddExp is kept afterwards, so another click gives the same amount again.
    btnExpDone->onClick.Add(*this, [this] {
        CharacterModel::Instance().AddExpForCurrentParty(m_AddExp, FullPercent);
        m_IsChanged = true;
    });
}

void DebugPopup::ShowDebug(UIView* parent, std::function<void(bool)> onClose) {
    FinishHide();
    m_IsChanged = false;
    m_AddExp = 0;
    ShowNumbers();
    SetupCharacters();
    SetupItems();
    // Reads m_IsChanged at closing time, so it covers all that was done while the popup was open.
    ShowModal(parent, [this, onClose = std::move(onClose)] {
        if (onClose) onClose(m_IsChanged);
    });
}

void DebugPopup::SetupRepeat(UIButton& button, int step, std::function<void(int)> add) {
    button.onClick.Add(*this, [=] { add(step); });
    button.onKeepDownInterval.Add(*this, [=](UIReactor&, float scale) {
        // The scale is capped before the cast, so that it fits an int. At the cap, a gold step of
        // 100 becomes 100,000,000.
        add(SaturatingMultiply(step, static_cast<int>(std::min<float>(scale, MaxHoldScale))));
    });
}

void DebugPopup::SetupCharacters() {
    RemovePanels(m_ChracterButtons);
    for (const auto& mChara : CharacterModel::Instance().GetMasterCharacters()) {
        IconPanelButton& button = AddPanel(*btnCharacterBase, m_ChracterButtons);
        button.SetIconInfo(ResManager::Instance().GetCharacterIcon(mChara->icon_key));
        button.SetCaption(AppText::GetStr(mChara->name_key));
        button.onClick.Add(*this, [this, characterId = mChara->character_id] {
            CharacterModel& characters = CharacterModel::Instance();
            // A refused join leaves m_IsChanged as it was.
            if (!characters.IsValidJoin(1)) return;
            characters.JoinCharacter(characterId, static_cast<int>(DBMCharacter::Rarity::Common), false);
            m_IsChanged = true;
        });
    }
    scrCharacters->ScrollToTopLeft();
}

void DebugPopup::SetupItems() {
    RemovePanels(m_ItemButtons);
    for (const auto& mItem : ItemModel::Instance().GetMasterItems(DBMItem::ItemKind::None)) {
        IconPanelButton& button = AddPanel(*btnItemBase, m_ItemButtons);
        button.SetIconInfo(ResManager::Instance().GetItemIcon(mItem->item_id));
        button.SetCaption(CountText(mItem->item_id));
        // The button and the item's id are captured so that each step rewrites only this button's
        // caption. Items have no minus button, so the count only goes up.
        SetupRepeat(button, 1, [this, &button, itemId = mItem->item_id](int count) {
            ItemModel::Instance().AddItem(itemId, count);
            button.SetCaption(CountText(itemId));
            m_IsChanged = true;
        });
    }
    scrItems->ScrollToTopLeft();
}

void DebugPopup::AddGold(int gold) {
    UserModel::Instance().AddGold(gold);
    m_IsChanged = true;
    ShowNumbers();
}

void DebugPopup::AddGem(int gem) {
    UserModel& user = UserModel::Instance();
    // Taking away stops at what the player has: a step of -10 with 4 gems consumes 4.
    if (gem > 0)
        user.AddFreeGem(gem);
    else
        user.ConsumeGem(std::min(-gem, Saturate(user.GetUser()->TotalGems())));
    m_IsChanged = true;
    ShowNumbers();
}

void DebugPopup::AddExp(int exp) {
    // The sum saturates before it is clamped, so it cannot wrap round: 999,995 and 10 give
    // 999,999. The total may be negative. m_IsChanged stays untouched, since nothing has been
    // given yet.
    m_AddExp = std::clamp(SaturatingAdd(m_AddExp, exp), -MaxAddExp, MaxAddExp);
    ShowNumbers();
}

void DebugPopup::ShowNumbers() {
    const auto user = UserModel::Instance().GetUser();
    lblGold->SetText(AppRes::ToNumber(user->gold));
    lblGem->SetText(AppRes::ToNumber(user->TotalGems()));
    lblExp->SetText(AppRes::ToNumber(m_AddExp));
}

}  // namespace loam

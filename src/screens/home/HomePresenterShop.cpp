// A loot-box draw. It is paid, granted and saved first; then the guard walks out of the tower's door.
#include "battle/chara/CharaCore.h"
#include "battle/chara/GuardAction.h"
#include "battle/control/GameMaster.h"
#include "framework/core/AppAudio.h"
#include "framework/core/AppManager.h"
#include "framework/core/GameSettings.h"
#include "framework/util/TimeEvent.h"
#include "gamestate/models/CharacterModel.h"
#include "gamestate/models/InventoryModel.h"
#include "gamestate/models/ItemModel.h"
#include "gamestate/models/LootBoxModel.h"
#include "gamestate/models/QuestModel.h"
#include "gamestate/models/RuleError.h"
#include "gamestate/models/UserModel.h"
#include "gamestate/services/AdModel.h"
#include "gamestate/services/KPILog.h"
#include "gamestate/services/NoticeManager.h"
#include "gamestate/tutorial/TutorialManager.h"
#include "screens/common/GameData.h"
#include "screens/home/HomePresenter.h"
#include "screens/home/HomeView.h"
#include "screens/home/shop/LootBoxResultPopup.h"

namespace loam {
namespace {

using DrawType = DBMLootBox::DrawType;

constexpr Vec3 PosZoomLootBox{-4, 2, -10};
// From the end of an advert to its draw.
constexpr float TimeAdShowDelay = 0.5f;
constexpr float WalkTimeScale = 3;

// Raises RuleError, having changed nothing, when the player cannot pay.
void PayForDraw(const LootBoxInfo& info, DrawType drawType) {
    const int price = info.lootBox->gem, keyId = info.keyItem ? info.keyItem->item_id : 0;
    switch (drawType) {
        case DrawType::UseGem:
            if (!UserModel::Instance().CanConsumeGem(price)) throw RuleError("not enough gem:{}", price);
            return UserModel::Instance().ConsumeGem(price);
        case DrawType::UseTicket:
            if (!ItemModel::Instance().HasItem(keyId, 1)) throw RuleError("not enough ticket:{}", keyId);
            return ItemModel::Instance().ConsumeItem(keyId, 1);
        case DrawType::ViewAd:
        case DrawType::FreeDraw: return LootBoxModel::Instance().UpdateRewardTime(info.lootBox->loot_box_id);
    }
}

Routine WaitForSpawned(Handle<GuardAction> guard) {
    const double deadline = Time::UnscaledNow() + GameSettings::InstanceOrDefault().LongestLootBoxWalk;
    do co_await NextFrame();
    while (guard && !guard->IsIdle() && Time::UnscaledNow() < deadline);
}

}  // namespace

void HomePresenter::DescribeShop(FieldList& fields) {
    LOAM_ADD_FIELDS(fields, lootBoxResultPopup);
}

void HomePresenter::SetupShopEvent() {
    homeView->onDrawLootBox.Add(*this, std::bind_front(&HomePresenter::OnDrawLootBox, this));
}

void HomePresenter::OnDrawLootBox(const LootBoxInfo& lootBox, DrawType drawType) {
    if (drawType != DrawType::ViewAd) return DrawLootBox(lootBox, drawType);

    const auto onCloseAd = [this, lootBox](bool isEarned) {
        StartRoutine(TimeEvent::DelayAction(TimeAdShowDelay, [this, lootBox, isEarned] {
            homeView->Unlock();
            KPILog::LogEventRewardAd(KPILog::RewardAdType::LootBox);
            if (isEarned) DrawLootBox(lootBox, DrawType::ViewAd);
        }));
    };
    AdModel& ads = AdModel::Instance();
    constexpr auto Rewarded = AdModel::AdType::RewardedAd;
    if (ads.CanUseAd(Rewarded) && ads.ShowRewardedAd(Rewarded, Bind(*this, onCloseAd))) homeView->Lock();
}

// Whatever can fail comes before the payment, and the home is locked only once the guard has been saved.
void HomePresenter::DrawLootBox(const LootBoxInfo& lootBox, DrawType drawType) {
    const int lootBoxId = lootBox.lootBox->loot_box_id;
    const auto reward = LootBoxModel::Instance().DrawLootBox(lootBoxId);
    if (!reward) throw RuleError("fail draw lootbox:{}", lootBoxId);
    const auto mChara = CharacterModel::Instance().GetMasterCharacter(reward->character_id);
    if (!mChara) throw RuleError("not found drawed character:{}", reward->character_id);

    PayForDraw(lootBox, drawType);
    QuestModel::OnDrawLootBox(mChara->character_id);
    InventoryModel::Instance().EarnReward(*reward, 1, [](std::int64_t cuid) {
        if (cuid == 0) NoticeManager::Push(AppRes::ToText(AppRes::Str::msg_chara_limit));
    });
    SaveGame();

    homeView->Lock();
    homeView->HideUI();
    TutorialManager::Instance().HidePointer();
    GameMaster::Current()->ZoomCamera(
        PosZoomLootBox, GameMaster::AngleZoom,
        Bind(*this, [this, mChara, rarity = reward->rarity] { StartRoutine(PlayLootBoxDraw(mChara, rarity)); }), true);
}

Routine HomePresenter::PlayLootBoxDraw(RowPtr<DBMCharacter> mChara, int rarity) {
    GameMaster& stage = *GameMaster::Current();
    const Handle<GuardAction> guard = stage.SpawnGuradForLootBox(mChara->prefab_id);
    stage.OpenLootBoxDoor();
    AppManager::SetTimeScale(WalkTimeScale);
    // The staged guard has no member to take its colours from: it wears those of the drawn rarity, as a guard of that
    // many stars does on the board, from its first frame in the doorway, once its body has started.
    co_await NextFrame();
    if (guard) guard->SetRankColor(rarity, mChara->character_kind);
    co_await WaitForSpawned(guard);
    AppManager::ResumeTimeScale();

    stage.CloseLootBoxDoor();
    stage.StartLootBoxEffects();
    AppRes::Play(AppRes::Sound::Earn);
    lootBoxResultPopup->ShowDrawResult(homeView, *mChara, rarity, [this, guard] { EndLootBoxDraw(guard); });
}

void HomePresenter::EndLootBoxDraw(Handle<GuardAction> guard) {
    GameMaster::Current()->StopLootBoxEffects();
    homeView->Lock();
    GameMaster::Current()->ZoomDefault(Bind(*this, [this, guard] {
        if (guard && guard->charaCore()) guard->charaCore()->Erase();
        homeView->ShowUI();
        RefreshHomeDatas();
        homeView->Unlock();
    }));
}

}  // namespace loam

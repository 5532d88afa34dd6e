// The presenter of the scene "Home". Views and popups only raise events; it calls the models, saves and refreshes.
// It sits above the views, so each view binds to the node that is named like its member. Every duty has a section here
// and a source file of its own, which lists its popups (Describe...) and wires them (Setup...Event).
#pragma once

#include <string>
#include <vector>

#include "database/master/DBMLootBox.h"
#include "framework/core/AppRes.h"
#include "framework/core/SceneLoader.h"
#include "gamestate/info/AreaInfo.h"
#include "gamestate/info/CharaStockInfo.h"
#include "gamestate/info/LoginBonusInfo.h"
#include "gamestate/info/QuestInfo.h"
#include "screens/common/AddFields.h"

namespace loam {

class AreaStagePopup;
class CharaDetailPopup;
class CharaMergePopup;
class CharaRetirePopup;
class CharaStockConfirmPopup;
class CharaStockPopup;
class ConfigPopup;
class ConfirmPopup;
class DebugPopup;
class EnhanceConfirmPopup;
class EquipmentConfirmPopup;
class EquipmentPopup;
class GuardAction;
class HelpPopup;
class HeroSelectPopup;
class HeroSkillPopup;
class HintPopup;
class HomeView;
class LoginBonusPopup;
class LootBoxResultPopup;
class PartyPopup;
class PartySelectPopup;
class PrivacyPolicyPopup;
class QuestPopup;
class ReviewPopup;
class RewardAdConfirmPopup;
class RewardPopup;
class SkillConfirmPopup;
class TalentDetailPopup;
class TutorialHost;
class UIView;
enum class HomeTabPage;
struct DBMTalent;
struct LootBoxInfo;
struct SystemSetting;
struct TimeBonusInfo;

class HomePresenter : public ScenePresenter<HomePresenter> {
public:
    // Seconds of game time between two refreshes of the timed offers.
    static constexpr float TimeSpanMiddle = 10;

    void OnStart() override;
    void OnReady() override;

    void Describe(FieldList& fields) override;

protected:
    void Started() override { SetupEvent(); }

private:
    // Start-up, the tick and what all flows share (HomePresenter.cpp).
    void SetupEvent();
    Routine WaitForStartup();
    void UnlockHomeTabs(const std::vector<AreaInfo>& areas);
    Routine OnIntarvalAction(float period);
    void OnIntervalMiddleSpan();
    void OnChangeViewFocus(UIView* view, UIView* previous);
    void OnLessonEnded(UIView* view);
    void OnLull();
    void OnChangeViewSibiling(UIView& view);
    void OnPreChangeHomeTab(HomeTabPage previous, HomeTabPage next);
    // Has the view show the tutorial as soon as nothing locks it.
    void ReserveTutorialDisplay();
    Routine WaitForTutorialDisplay();

    // The header's gold and gems.
    void RefreshUserInfo();
    // The header, the merge and quest marks, and the shop.
    void RefreshHomeDatas();
    // Gives the current hero the current party and the talent buff, and shows both in Camp.
    void RefreshHeroAndParty();
    // Whether an offer that asks for an advert can be taken now.
    static bool CanUseAdOffer();
    void OnShowHint(UIView* parent, const Vec3& posUI, std::string text);
    // Shows the popup's `onShowHint` in a balloon over it.
    template <class View>
    void SetupHint(View& view) {
        view.onShowHint.Add(
            *this, [this, &view](const Vec3& posUI, const std::string& text) { OnShowHint(&view, posUI, text); });
    }
    // Tells the home view and every popup.
    void SetViewLanguage(AppRes::Language language);

    Handle<HomeView> homeView;
    Handle<HintPopup> hintPopup;
    Handle<ConfirmPopup> confirmPopup;
    Handle<TutorialHost> tutorialHost;
    std::vector<QuestInfo> m_QuestInfos;
    RoutineHandle m_TutorialDisplay;

    // The greetings: login bonus, review, introduction and a new area (HomePresenterStartChain.cpp).
    void DescribeStartChain(FieldList& fields);
    bool ReserveEarnTodayLoginBonus();
    void OnStartChain();
    void ShowFirstLoginBonus(Action onComplete);
    void OnReviewConfirm();
    void OnShowNewAreaInfo();
    void OnShowAreaInfo(int areaId);

    Handle<LoginBonusPopup> loginBonusPopup;
    Handle<RewardPopup> rewardPopup;
    Handle<ReviewPopup> reviewPopup;
    std::vector<LoginBonusInfo> m_LoginBonus;
    bool m_IsTodayFirst = false;
    int m_NewAreaId = 0;

    // From the start button to the scene "Play" (HomePresenterMission.cpp).
    void DescribeMission(FieldList& fields);
    void SetupMissionEvent();
    void OnStartMission(const AreaInfo& area);
    void ShowRoute(const AreaInfo& area);
    void OnSelectStage(int areaId, int stageNo);
    void OnStartStage(int areaId, int stageNo);

    Handle<AreaStagePopup> areaStagePopup;
    Handle<PartySelectPopup> partySelectPopup;

    // A guard's page, merging and the stock (HomePresenterRoster.cpp).
    void DescribeRoster(FieldList& fields);
    void SetupRosterEvent();
    void OnShowCharaDetail(UIView* parent, std::int64_t uid, Action onClose = {});
    void OnCharaEnhance(std::int64_t uid, const Vec3& posUI, std::function<void(bool, std::int64_t)> onEnhanced);
    void OnShowEquipment(std::int64_t uid, DBTCharacter::EquipSlot slot, std::function<void(bool)> onClose);
    void OnEquipItem(std::int64_t uid, int itemId, DBTCharacter::EquipSlot slot);
    void OnCharaRetire(std::int64_t uid);
    void RetireChara(std::int64_t uid);
    void OnShowMerge();
    void OnCharaMerge(std::int64_t mainUId, std::int64_t subUId);
    void OnShowCharaStock();
    void OnConfirmTransfer(const CharaStockInfo& stock);

    Handle<CharaDetailPopup> charaDetailPopup;
    Handle<EnhanceConfirmPopup> enhanceConfirmPopup;
    Handle<EquipmentPopup> equipmentPopup;
    Handle<EquipmentConfirmPopup> equipmentConfirmPopup;
    Handle<CharaRetirePopup> charaRetirePopup;
    Handle<CharaMergePopup> charaMergePopup;
    Handle<CharaStockPopup> charaStockPopup;
    Handle<CharaStockConfirmPopup> charaStockConfirmPopup;

    // Parties and heroes (HomePresenterParty.cpp).
    void DescribeParty(FieldList& fields);
    void SetupPartyEvent();
    void OnShowParty(UIView* parent, int partyNo);
    void OnChangePartyMember(int partyNo);
    // Those of the party editor and the party choice that are open.
    void RefreshPartyPopups();
    void OnShowSwitchHero();

    Handle<PartyPopup> partyPopup;
    Handle<HeroSelectPopup> heroSelectPopup;
    Handle<HeroSkillPopup> heroSkillPopup;

    // Loot-box draws (HomePresenterShop.cpp).
    void DescribeShop(FieldList& fields);
    void SetupShopEvent();
    void OnDrawLootBox(const LootBoxInfo& lootBox, DBMLootBox::DrawType drawType);
    void DrawLootBox(const LootBoxInfo& lootBox, DBMLootBox::DrawType drawType);
    Routine PlayLootBoxDraw(RowPtr<DBMCharacter> mChara, int rarity);
    void EndLootBoxDraw(Handle<GuardAction> guard);

    Handle<LootBoxResultPopup> lootBoxResultPopup;

    // Talents and the hero's skill settings (HomePresenterTalent.cpp).
    void DescribeTalent(FieldList& fields);
    void SetupTalentEvent();
    void OnShowTitleDetail(const Vec3& posUI, int talentId);
    void UnlockTalent(const DBMTalent& mTalent);
    void OnShowTalentSkill(UIView* parent, const Vec3& posUI, int talentId);
    void OnShowTalentHint(const Vec3& posUI, int talentId);

    Handle<TalentDetailPopup> talentDetailPopup;
    Handle<SkillConfirmPopup> skillConfirmPopup;
    // The hint of a talent that is not yet within reach, which keeps clear of the page's title.
    Handle<HintPopup> talentHintPopup;

    // Quests and bonuses (HomePresenterRewards.cpp).
    void DescribeRewards(FieldList& fields);
    void SetupRewardEvent();
    void OnShowQuest();
    void OnEarnQuestRewards(const RowList<DBMQuest>& claimed);
    void OnShowTimeBonus(const TimeBonusInfo& timeBonus);
    // Grants the reward when its popup closes.
    void OnShowObtainTimeBonusReward(const RowPtr<DBMTimeBonus>& master, bool isCountUp);
    void EarnTimeBonusReward(const DBMTimeBonus& master, bool isCountUp);

    Handle<QuestPopup> questPopup;
    Handle<RewardAdConfirmPopup> rewardAdConfirmPopup;

    // Settings, privacy, help and sharing (HomePresenterSystem.cpp).
    void DescribeSystem(FieldList& fields);
    void SetupSystemEvent();
    void OnShowConfig();
    void OnChangeSetting(const SystemSetting& setting, bool isDeviceSetting);
    void OnShowPrivacyPolicy();
    void OnShare();

    Handle<ConfigPopup> configPopup;
    Handle<PrivacyPolicyPopup> privacyPolicyPopup;
    Handle<HelpPopup> helpPopup;
    // Never opened.
    Handle<DebugPopup> debugPopup;
};

}  // namespace loam

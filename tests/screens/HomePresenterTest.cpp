#include "engine/scene/Scenes.h"
#include "engine/ui/RecycledGrid.h"
#include "gamestate/GameStateTest.h"
#include "gamestate/models/AreaModel.h"
#include "gamestate/models/CharacterModel.h"
#include "gamestate/models/RewardTimeModel.h"
#include "screens/home/HomePresenter.h"
#include "screens/home/HomeView.h"
#include "screens/home/camp/CampTabPanel.h"
#include "screens/home/mission/AreaPanel.h"
#include "screens/home/mission/AreaStagePopup.h"
#include "screens/home/mission/MissionTabPanel.h"
#include "screens/home/party/PartyMemberPanel.h"
#include "screens/home/party/PartyPopup.h"
#include "screens/title/TitlePanel.h"

namespace loam {
namespace {

// The home scene started by itself, for a player whose latest area is not the first, so that the mission tab scrolls
// to it a moment after it has its areas, and only then tells the start that it is done. Each test begins inside that
// moment.
class HomePresenterTest : public GameStateTest {
protected:
    void SetUp() override {
        AreaModel& areas = AreaModel::Instance();
        areas.UnlockAreas();
        const std::int64_t stages = std::ssize(areas.GetAreaInfo(1).tArea->stages);
        for (int stage = 1; stage <= stages; ++stage) areas.ClearStage(1, stage, 3);
        m_UnixSeconds += Hour;
        ASSERT_GT(areas.UnlockAreas().newAreaId, 1);
        ASSERT_TRUE(Db().Save());
        Restart();
        Scenes::Load("Home");
        RunUntil([] { return HomePresenter::Current() && CountAreaPanels() > 1; });
        ASSERT_LT(Presenter().LoadProgress(), 1);
    }

    void RunUntil(const std::function<bool()>& condition) {
        for (int frame = 0; frame < 6000 && !condition(); ++frame) Step();
        ASSERT_TRUE(condition());
    }

    static HomePresenter& Presenter() { return *HomePresenter::Current(); }
    // The first node of that name, below the first that passes the test when one is given.
    static Object& Named(std::string_view name, const std::function<bool(const Object&)>& within = {}) {
        const Object* root = &Presenter().GetObject();
        if (within)
            for (Object* node : root->Tree(true))
                if (within(*node)) root = node;
        for (Object* node : root->Tree(true))
            if (node->Name() == name) return *node;
        throw std::runtime_error("no node " + std::string(name));
    }
    // Each popup, opened as its caller would, puts the features away until it has closed.
    void ExpectHiddenWhileOpen(const Object& features,
                               std::initializer_list<std::pair<const char*, std::function<void()>>> popups) {
        for (const auto& [name, open] : popups) {
            const Object& popup = Named(name);
            ASSERT_TRUE(features.IsActive()) << name;
            open();
            RunUntil([&] { return popup.IsActiveInHierarchy() && !popup.Get<UIView>()->IsFadeInNow(); });
            EXPECT_FALSE(features.IsActive()) << name;
            popup.Get<UIView>()->Hide();
            RunUntil([&] { return !popup.IsActiveInHierarchy(); });
            EXPECT_TRUE(features.IsActive()) << name;
        }
    }
    static std::int64_t CountAreaPanels() {
        return std::ranges::count_if(Presenter().GetObject().Tree(),
                                     [](const Object* node) { return node->Get<AreaPanel>() != nullptr; });
    }
};

TEST_F(HomePresenterTest, TheStartGoesOnOnceTheMissionTabHasScrolled) {
    RunUntil([] { return Presenter().LoadProgress() == 1; });
}

// The tab's scroll is a delayed call of its own, which outlives a start that has ended meanwhile. Under the address
// sanitizer, a report into the start's freed locals fails this test.
TEST_F(HomePresenterTest, TheMissionTabMayReportAfterTheStartHasEnded) {
    Presenter().GetObject().SetActive(false);
    RunFor(1);
    Presenter().GetObject().SetActive(true);
    RunFor(1);
    EXPECT_LT(Presenter().LoadProgress(), 1);
}

// On a wide screen the bonus and quest buttons would stand beside the close button of a popup over the mission tab, so
// they stay away while the route, the daily gift, the quests, the offer of a time bonus that an advert doubles, the
// settings or the help are open.
TEST_F(HomePresenterTest, PopupsOverTheMissionTabHideTheButtonsBesideTheirCloseButton) {
    RunUntil([] { return Presenter().LoadProgress() == 1; });
    HomeView& view = *Named("homeView").Get<HomeView>();
    ExpectHiddenWhileOpen(
        Named("features", [](const Object& node) { return node.Get<MissionTabPanel>(); }),
        {
            // As the Set out button asks for it.
            {"areaStagePopup", [&] { view.onStartMission(AreaModel::Instance().GetAreaInfo(2)); }},
            {"loginBonusPopup", [&] { view.onShowLoginBonus(); }},
            {"questPopup", [&] { view.onShowQuest(); }},
            {"rewardAdConfirmPopup",
             [&] { view.onShowTimeBonus({.mTimeBonus = RewardTimeModel::Instance().GetMasterTimeBonus(2)}); }},
            // As the header's button and the System page ask for them.
            {"configPopup", [&] { view.onShowConfig(); }},
            {"helpPopup", [&] { view.onShowHelp(); }},
        });
}

// The same for the hero buttons of the camp tab and the popups over it.
TEST_F(HomePresenterTest, PopupsOverTheCampTabHideTheButtonsBesideTheirCloseButton) {
    RunUntil([] { return Presenter().LoadProgress() == 1; });
    HomeView& view = *Named("homeView").Get<HomeView>();
    const std::int64_t guard = CharacterModel::Instance().GetCurrentParty()->members[0]->CharacterUId();
    ExpectHiddenWhileOpen(Named("features", [](const Object& node) { return node.Get<CampTabPanel>(); }),
                          {
                              {"partyPopup", [&] { view.onShowParty(); }},
                              {"charaMergePopup", [&] { view.onShowMerge(); }},
                              {"heroSelectPopup", [&] { view.onShowSwitchHero(); }},
                              {"heroSkillPopup", [&] { view.onShowHeroSkill(); }},
                              {"charaDetailPopup", [&] { view.onShowMemberDetail(guard); }},
                              {"charaStockPopup", [&] { view.onShowCharaStock(); }},
                          });
}

// A popup over a popup keeps the buttons away until the one over the home has closed too. The talk window of a lesson
// leaves them where they are, as its hand may point at them.
TEST_F(HomePresenterTest, TheButtonsStayAwayUnderAPopupOverAPopupButNotUnderATalk) {
    RunUntil([] { return Presenter().LoadProgress() == 1; });
    HomeView& view = *Named("homeView").Get<HomeView>();
    const Object& features = Named("features", [](const Object& node) { return node.Get<CampTabPanel>(); });
    const auto shown = [&](const Object& popup) {
        RunUntil([&] { return popup.IsActiveInHierarchy() && !popup.Get<UIView>()->IsFadeInNow(); });
    };
    const auto hide = [&](const Object& popup) {
        popup.Get<UIView>()->Hide();
        RunUntil([&] { return !popup.IsActiveInHierarchy(); });
    };

    const Object& party = Named("partyPopup");
    const Object& detail = Named("charaDetailPopup");
    view.onShowParty();
    shown(party);
    party.Get<PartyPopup>()->onShowChara(CharacterModel::Instance().GetCurrentParty()->members[0]->CharacterUId());
    shown(detail);
    EXPECT_FALSE(features.IsActive());
    hide(detail);
    EXPECT_FALSE(features.IsActive());
    hide(party);
    EXPECT_TRUE(features.IsActive());

    const Object& talk = Named("eventTalkPopup");
    view.onShowAreaInfo(2);
    shown(talk);
    EXPECT_TRUE(features.IsActive());
    hide(talk);
    EXPECT_TRUE(features.IsActive());
}

// A guard who leaves a party while its popup is open, as one retired from there does, leaves every panel of the list
// standing in no slot: a panel that the slots gave back to the list and that later shows a guard there is dropped as
// one from the list.
TEST_F(HomePresenterTest, ThePanelsThatTheSlotsGiveBackToThePartyListStandInNoSlot) {
    RunUntil([] { return Presenter().LoadProgress() == 1; });
    HomeView& view = *Named("homeView").Get<HomeView>();
    const Object& party = Named("partyPopup");
    view.onShowParty();
    RunUntil([&] { return party.IsActiveInHierarchy() && !party.Get<UIView>()->IsFadeInNow(); });

    CharacterModel& roster = CharacterModel::Instance();
    const int partyNo = roster.CurrentPartyNo();
    ASSERT_TRUE(roster.SetPartyMembers(partyNo, {roster.GetCurrentParty()->members[0]->CharacterUId()}));
    PartyPopup& popup = *party.Get<PartyPopup>();
    popup.RefreshCharacters(roster.GetMembers(), roster.CountMaxCharacter());
    popup.RefreshParty(partyNo, roster.GetParties());
    Step();

    const auto lists = party.Tree(true);
    const auto list = std::ranges::find_if(lists, [](const Object* node) { return node->Get<RecycledGrid>(); });
    ASSERT_NE(list, lists.end());
    int panels = 0;
    for (const auto& child : (*list)->Children()) {
        const auto* panel = child->Get<PartyMemberPanel>();
        if (!panel) continue;
        ++panels;
        EXPECT_EQ(panel->MemberNo(), 0) << child->Name();
    }
    EXPECT_GT(panels, 0);
}

// However wide the strip of areas, the cards beside the middle one reach in from its sides by the same length.
TEST_F(HomePresenterTest, TheAreaCardsBesideTheMiddleOneShowOnlyTheirEdges) {
    RunUntil([] { return Presenter().LoadProgress() == 1; });
    Object& strip = Named("scrAreas");
    std::vector<const Object*> cards;
    for (const Object* node : strip.Tree())
        if (node->Get<AreaPanel>() && node->IsActive()) cards.push_back(node);
    ASSERT_GE(cards.size(), 3u);
    // The strip has come to rest at the latest area, the second, with a card on each side, and shows once the player
    // has tapped the title away.
    TitlePanel& title = *Named("pnlTitle").Get<TitlePanel>();
    RunFor(2);
    title.onClick(title);
    RunUntil([&] { return strip.IsActiveInHierarchy(); });
    for (const float width : {720.f, 960.f, 1200.f}) {
        strip.SetSize({width, strip.Size().y});
        RunFor(1);
        const Rect shown = strip.WorldRect();
        const float scale = shown.size.x / width;
        const auto middle = std::ranges::min_element(
            cards, {}, [&](const Object* card) { return std::abs(card->WorldRect().Center().x - shown.Center().x); });
        ASSERT_TRUE(middle != cards.begin() && middle + 1 != cards.end()) << width;
        EXPECT_NEAR((shown.Max().x - middle[1]->WorldRect().min.x) / scale, 42, 1) << width;
        EXPECT_NEAR((middle[-1]->WorldRect().Max().x - shown.min.x) / scale, 42, 1) << width;
    }
}

}  // namespace
}  // namespace loam

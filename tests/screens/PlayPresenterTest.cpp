#include <map>

#include "battle/chara/CharaCore.h"
#include "battle/chara/CharaHealth.h"
#include "battle/control/GameMaster.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scenes.h"
#include "engine/text/Label.h"
#include "engine/ui/Image.h"
#include "framework/core/AppText.h"
#include "framework/ui/UICaptionLabelPanel.h"
#include "gamestate/GameStateTest.h"
#include "gamestate/models/CharacterModel.h"
#include "gamestate/models/ItemModel.h"
#include "gamestate/models/RewardTimeModel.h"
#include "gamestate/models/SkillModel.h"
#include "gamestate/tutorial/TutorialManager.h"
#include "screens/play/GuardResultPanel.h"
#include "screens/play/PlayPresenter.h"
#include "screens/play/PlayView.h"
#include "support/TestPointer.h"

namespace loam {
namespace {

// The play scene started by itself, with its battle running. No lesson of play is due before those of the home.
class PlayPresenterTest : public GameStateTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(Db().Save());
        Restart();
        StartStage();
    }

    void StartStage() {
        Scenes::Load("Play");
        RunUntil([] { return PlayPresenter::Current() && IsShown("pnlTap"); });
        Tap("conditionPopup/pnlClickable");
        RunUntil([] { return Battle().HeroLife() > 0; });
        RunFor(2);
    }

    void RunUntil(const std::function<bool()>& condition) {
        for (int frame = 0; frame < 6000 && !condition(); ++frame) Step();
        ASSERT_TRUE(condition());
    }

    // Also waits out whatever the tap sets moving.
    void Tap(std::string_view path) {
        ASSERT_TRUE(IsShown(path)) << path;
        m_Finger.Tap(Node(path));
        RunFor(1.5f);
    }

    void OfferSkills(size_t count = 3) {
        std::vector<SkillInfo> offers = SkillModel::Instance().GetComplementSkillInfos();
        offers.resize(count);
        Battle().onSelectSkill(offers);
        RunFor(1.5f);
    }

    // Opens chests until one holds an item, and gives its id.
    static int FindItem() {
        for (;;) {
            Battle().OpenChest({});
            for (const RewardInfo& drop : Battle().DropRewards())
                if (drop.kind() == RewardInfo::Kind::Item) return drop.item_id;
        }
    }

    // Opens chests until one holds coins.
    static void FindCoins() {
        const auto isCoins = [](const RewardInfo& drop) { return drop.kind() == RewardInfo::Kind::Gold; };
        for (int chest = 0; chest < 1000 && std::ranges::none_of(Battle().DropRewards(), isCoins); ++chest)
            Battle().OpenChest({});
        ASSERT_TRUE(std::ranges::any_of(Battle().DropRewards(), isCoins));
    }

    static std::string ShownText(std::string_view path) {
        return Node(path).Get<UICaptionLabelPanel>()->GetLabel()->Text();
    }
    static std::string Number(std::int64_t value) { return AppRes::ToFormat(AppRes::Str::format_number, value); }

    static int CountItem(int itemId) { return ItemInfo{.tItem = ItemModel::Instance().GetItem(itemId)}.Count(); }
    static GameMaster& Battle() { return *GameMaster::Current(); }
    static Object& Node(std::string_view path) { return *PlayPresenter::Current()->GetObject().Find(path); }
    static bool IsShown(std::string_view path) {
        const Object* node = PlayPresenter::Current()->GetObject().Find(path);
        return node && node->IsActiveInHierarchy();
    }

    TestPointer m_Finger{[this] { Step(); }};
};

TEST_F(PlayPresenterTest, OverlappingPausesHoldTheBattleUntilTheLastHasEnded) {
    Tap("btnPause");
    OfferSkills(2);
    EXPECT_FALSE(IsShown("card3"));
    Tap("card1");
    EXPECT_FALSE(IsShown("skillSelectPopup"));
    EXPECT_EQ(Time::Scale(), 0);

    PlayPresenter::Current()->OnSuspend();
    Tap("btnBack");
    EXPECT_EQ(Time::Scale(), 1);
}

TEST_F(PlayPresenterTest, OnlyADescriptionThatDoesNotFitOffersItsBalloon) {
    std::vector<SkillInfo> offers = SkillModel::Instance().GetComplementSkillInfos();
    DBMSkill wordy = *offers[0].mSkill;
    wordy.info_key = "area_5_info";
    offers[0].mSkill = std::make_shared<DBMSkill>(wordy);
    Battle().onSelectSkill(offers);
    RunFor(1.5f);

    EXPECT_FALSE(IsShown("card2/btnHint"));
    Tap("card1/btnHint");
    EXPECT_TRUE(IsShown("hintPopup"));
    EXPECT_TRUE(IsShown("skillSelectPopup"));
}

TEST_F(PlayPresenterTest, ALessonsTalkAndPictureLeaveTheSkillsOnOfferInSight) {
    // What of the talk is on the screen and lies over a shown card, if anything does.
    const auto coveredCard = [] {
        std::vector<const Object*> talk = {&Node("eventTalkPopup/rtPanel")};
        if (IsShown("pnlEventImage/icon")) talk.push_back(&Node("pnlEventImage/icon"));
        for (const char* card : {"card1", "card2", "card3"})
            for (const Object* part : talk)
                if (IsShown(card) && part->IsActiveInHierarchy()) {
                    const Rect overlap = part->WorldRect().Intersect(Node(card).WorldRect());
                    if (overlap.size.x > 0 && overlap.size.y > 0) return part->Name() + " over " + card;
                }
        return std::string();
    };
    // The first guard's lesson starts on the move that fills the gauge, so that the cards are dealt while it talks,
    // and its picture comes with its second page.
    TutorialManager::Instance().ShowTutorial(Node("playView").Get<PlayView>(), TutorialStep::Play_Merge, [] {});
    Battle().onSelectSkill(SkillModel::Instance().GetComplementSkillInfos());
    for (int frame = 0; frame < 90; ++frame) {
        Step();
        ASSERT_EQ(coveredCard(), "") << "frame " << frame;
    }
    for (int page = 0; page < 10 && !IsShown("pnlEventImage/icon"); ++page) Tap("eventTalkPopup/pnlClickable");
    ASSERT_TRUE(IsShown("pnlEventImage/icon"));
    EXPECT_EQ(coveredCard(), "");

    // Once the skill is chosen a picture stands where its lesson puts it.
    const Rect aside = Node("pnlEventImage/icon").WorldRect();
    for (int page = 0; page < 10 && IsShown("eventTalkPopup"); ++page) Tap("eventTalkPopup/pnlClickable");
    Tap("card1");
    ASSERT_FALSE(IsShown("skillSelectPopup"));
    TutorialManager::Instance().ShowTutorial(Node("playView").Get<PlayView>(), TutorialStep::Play_Merge, [] {});
    for (int page = 0; page < 10 && !IsShown("pnlEventImage/icon"); ++page) Tap("eventTalkPopup/pnlClickable");
    ASSERT_TRUE(IsShown("pnlEventImage/icon"));
    EXPECT_GT(Node("pnlEventImage/icon").WorldRect().size.y, aside.size.y);
    EXPECT_EQ(Node("pnlEventImage").LocalPosition(), Vec3(0, 330, 0));
}

TEST_F(PlayPresenterTest, TheFirstEndWinsAndIsPaidOnce) {
    const auto goldBefore = User()->gold;
    FindItem();
    int earned = Battle().DropGold() * 150 / 100;
    for (const RewardInfo& drop : Battle().DropRewards()) earned += drop.gold;
    Tap("btnPause");
    Tap("btnExit");
    OfferSkills();

    Battle().OnCompleteGame();
    RunFor(0.5f);
    Battle().onFailedMission();
    Battle().onCompleteMission();
    Battle().onHeroDying();
    OfferSkills();
    PlayPresenter::Current()->OnSuspend();
    RunUntil([] { return IsShown("resultPopup/btnEarn"); });

    for (const char* gone : {"pauseMenu", "confirmPopup", "skillSelectPopup", "continuePopup", "pnlFailed"})
        EXPECT_FALSE(IsShown(gone)) << gone;
    EXPECT_EQ(Time::Scale(), 0);
    EXPECT_EQ(User()->gold - goldBefore, earned);
}

// On a 9:21 screen the list of drops has room for more rows, but is no taller than the drops fill: no empty band lies
// below two rows of them. The earn button stands where it stands on a win whose drops overflow the list.
TEST_F(PlayPresenterTest, OnATallScreenTheDropsListIsAsTallAsItsDropsAndTheEarnButtonStaysPut) {
    Screen::SetDisplaySize({720, 1680});
    const auto win = [this](size_t drops) {
        for (int chest = 0; chest < 1000 && Battle().DropRewards().size() < drops; ++chest) Battle().OpenChest({});
        Battle().OnCompleteGame();
        RunUntil([] { return IsShown("resultPopup/btnEarn"); });
        RunFor(1);
        return Battle().DropRewards().size();
    };
    ASSERT_LE(win(6), 10u) << "two rows of five";
    const Rect earn = Node("resultPopup/btnEarn").WorldRect();
    const float frame = Node("resultPopup/scrReward").Size().y;
    const float viewport = Node("resultPopup/scrReward/viewport").Size().y;
    const float content = Node("resultPopup/scrReward/content").Size().y;
    EXPECT_EQ(viewport, content);
    EXPECT_LT(frame - viewport, 10) << "no more than the viewport's insets";
    EXPECT_FALSE(IsShown("resultPopup/tfMoreRewards"));

    Restart();
    Screen::SetDisplaySize({720, 1680});
    StartStage();
    ASSERT_GT(win(31), 30u);
    EXPECT_TRUE(IsShown("resultPopup/tfMoreRewards"));
    EXPECT_GT(Node("resultPopup/scrReward").Size().y, frame);
    EXPECT_EQ(Node("resultPopup/btnEarn").WorldRect().min, earn.min);
}

// The double repeats all the gold paid, the coins of the drops with it, while the gold line shows the chests' gold,
// and then twice that.
TEST_F(PlayPresenterTest, TheDoubledRewardRepeatsTheGoldButNotTheItems) {
    const int itemId = FindItem();
    FindCoins();
    const auto goldBefore = User()->gold;
    Battle().OnCompleteGame();
    RunUntil([] { return IsShown("btnExtend"); });
    const auto won = User()->gold - goldBefore;
    const int items = CountItem(itemId);
    EXPECT_GT(items, 0);
    const auto chests = ResultInfo::CalcByStar(3, Battle().DropGold());
    EXPECT_GT(won, chests) << "the coins pay beside the chests' gold";
    EXPECT_EQ(ShownText("resultPopup/pnlGold"), Number(chests));

    Tap("btnExtend");
    EXPECT_EQ(User()->gold - goldBefore, 2 * won);
    EXPECT_EQ(ShownText("resultPopup/pnlGold"), Number(2 * chests));
    EXPECT_EQ(CountItem(itemId), items);
    EXPECT_FALSE(RewardTimeModel::Instance().CanRewardExTime());
}

// The life gauge pours the hero's life into the score, and a shade of what it held stays, so that a won stage does
// not read as one whose life ran out.
TEST_F(PlayPresenterTest, TheResultKeepsAShadeOfTheLifeThatWasLeft) {
    CharaHealth& health = *Battle().GetHero()->charaHealth();
    health.SetLife(health.LifeMax() * 3 / 5, health.LifeMax());
    const float life = Battle().HeroLife();
    Battle().OnCompleteGame();
    RunUntil([] { return IsShown("resultPopup/btnEarn"); });
    const auto fill = [](std::string_view gauge) { return Node(gauge).Get<Image>()->FillAmount(); };
    EXPECT_FLOAT_EQ(fill("resultPopup/imgLifeGauge"), 0);
    EXPECT_FLOAT_EQ(fill("resultPopup/imgScoreGauge"), life);
    EXPECT_FLOAT_EQ(fill("resultPopup/imgLifeShade"), life);
}

// Each guard's row shows what the stage gave it beside all the experience that it has saved, which may pass the full
// gauge; the doubled reward saves that gain once more, and the row counts on to twice it.
TEST_F(PlayPresenterTest, EachGuardsRowShowsItsGainAndTheDoubleShowsTwiceIt) {
    RunUntil([] { return Battle().EarnExp() > 0; });
    Battle().OnCompleteGame();
    RunUntil([] { return IsShown("btnExtend"); });
    // Without drops to open, the offer comes as the rows begin to count.
    RunFor(1.5f);
    std::vector<const GuardResultPanel*> rows;
    for (const auto& child : Node("resultPopup/pnlGuards").Children())
        if (child->IsActive()) rows.push_back(child->Get<GuardResultPanel>());
    ASSERT_FALSE(rows.empty());
    const auto gain = [](int exp) { return AppRes::ToFormat(AppRes::Str::format_exp_gain, exp); };
    const auto shown = [](const GuardResultPanel& row, std::string_view part) {
        return row.GetObject().Find(part)->Get<UICaptionLabelPanel>()->GetLabel()->Text();
    };
    for (const GuardResultPanel* row : rows) {
        const MemberResult& result = row->memberResult();
        ASSERT_GT(result.exp, 0);
        EXPECT_EQ(shown(*row, "lblGain"), gain(result.exp));
        EXPECT_EQ(shown(*row, "pnlExp"), Number(result.nowExp + result.exp));
    }

    // The double counts again from the stage's start, the number and the gain beside it in step at every frame.
    m_Finger.Tap(Node("btnExtend"));
    std::map<const GuardResultPanel*, int> leastCounted;
    for (int frame = 0; frame < 90; ++frame) {
        Step();
        for (const GuardResultPanel* row : rows) {
            const MemberResult& result = row->memberResult();
            const std::string number = shown(*row, "pnlExp"), added = shown(*row, "lblGain");
            int counted = -1;
            for (int exp = 0; exp <= 2 * result.exp && counted < 0; ++exp)
                if (added == gain(exp)) counted = exp;
            ASSERT_GE(counted, 0) << added;
            ASSERT_EQ(number, Number(result.nowExp + counted)) << "frame " << frame << ", " << added;
            leastCounted.try_emplace(row, counted);
            leastCounted[row] = std::min(leastCounted[row], counted);
        }
    }
    for (const GuardResultPanel* row : rows) {
        const MemberResult& result = row->memberResult();
        EXPECT_LT(leastCounted[row], result.exp);
        EXPECT_EQ(shown(*row, "lblGain"), gain(2 * result.exp));
        EXPECT_EQ(shown(*row, "pnlExp"), Number(result.nowExp + 2 * result.exp));
        EXPECT_EQ(result.member->tCharacter()->exp, result.nowExp + 2 * result.exp);
    }
}

// A guard at its highest level saves nothing more, and its gauge, which shows the way to a next level, stays empty;
// the others fill theirs.
TEST_F(PlayPresenterTest, AGuardAtItsHighestLevelGainsNothingAndItsGaugeStaysEmpty) {
    CharacterModel& roster = CharacterModel::Instance();
    const auto& lead = roster.GetCurrentParty()->members[0];
    roster.AddExp(lead->CharacterUId(), lead->GetLimitExp());
    roster.Enhance(lead->CharacterUId(), lead->MaxLevel() - lead->Level());
    ASSERT_EQ(lead->Level(), lead->MaxLevel());
    const std::int64_t uid = lead->CharacterUId();
    SetUp();
    RunUntil([] { return Battle().EarnExp() > 0; });
    Battle().OnCompleteGame();
    RunUntil([] { return IsShown("btnExtend"); });
    RunFor(1.5f);

    int capped = 0, filling = 0;
    for (const auto& child : Node("resultPopup/pnlGuards").Children()) {
        if (!child->IsActive()) continue;
        const auto* row = child->Get<GuardResultPanel>();
        ASSERT_GT(row->memberResult().exp, 0);
        const float fill = child->Find("gaugeExp")->Get<Image>()->FillAmount();
        const auto shown = [&](std::string_view part) {
            return child->Find(part)->Get<UICaptionLabelPanel>()->GetLabel()->Text();
        };
        if (row->memberResult().member->CharacterUId() == uid) {
            ++capped;
            EXPECT_EQ(fill, 0);
            EXPECT_EQ(shown("pnlExp"), Number(0));
            EXPECT_EQ(shown("lblGain"), AppRes::ToFormat(AppRes::Str::format_exp_gain, 0));
        } else {
            ++filling;
            EXPECT_GT(fill, 0);
        }
    }
    EXPECT_EQ(capped, 1);
    EXPECT_GT(filling, 0);
    EXPECT_EQ(CharacterModel::Instance().GetMember(uid)->tCharacter()->exp, 0);
}

TEST_F(PlayPresenterTest, AFailureKeepsHalfTheGoldAndLosesTheItems) {
    const int itemId = FindItem();
    const auto goldBefore = User()->gold;
    const int items = CountItem(itemId);
    Battle().onHeroDying();
    RunFor(0.5f);
    Tap("continuePopup/btnNo");
    Battle().onCompleteMission();
    RunFor(2);
    EXPECT_FALSE(IsShown("failedPopup/btnEarn")) << "the drops are still fading";
    RunFor(1);

    EXPECT_TRUE(IsShown("failedPopup/btnEarn"));
    EXPECT_FALSE(IsShown("resultPopup"));
    EXPECT_EQ(User()->gold - goldBefore, Battle().DropGold() / 2);
    EXPECT_EQ(ShownText("failedPopup/pnlGold"), Number(Battle().DropGold() / 2));
    EXPECT_EQ(CountItem(itemId), items);
    // It says what else is lost: the route of the area, which is drawn again.
    ASSERT_TRUE(IsShown("failedPopup/lblLost"));
    EXPECT_EQ(Node("failedPopup/lblLost").Get<Label>()->Text(), AppText::GetStr("msg_failed_route"));
}

TEST_F(PlayPresenterTest, ADefeatSaysWhatHelpsAgainstTheNext) {
    const auto lose = [&] {
        Battle().onHeroDying();
        RunFor(0.5f);
        Tap("continuePopup/btnNo");
        RunFor(1);
        const auto* hint = Node("failedPopup/pnlHintEarn").Get<UICaptionLabelPanel>();
        return IsShown("failedPopup/pnlHintEarn") ? hint->GetLabel()->Text() : "";
    };
    // Before the first victory Camp is shut.
    EXPECT_EQ(lose(), AppRes::ToText(AppRes::Str::hint_failed_board));

    TutorialManager::Instance().DoneStep(TutorialStep::Play_Victory);
    SetUp();
    EXPECT_EQ(lose(), AppRes::ToText(AppRes::Str::hint_failed_merge));

    const auto& lead = CharacterModel::Instance().GetCurrentParty()->members[0];
    CharacterModel::Instance().AddExp(lead->CharacterUId(), lead->GetNextExp());
    SetUp();
    EXPECT_EQ(lose(), AppRes::ToText(AppRes::Str::hint_failed_level));
}

TEST_F(PlayPresenterTest, TheFlashGoesOnWhileLifeIsLow) {
    const struct {
        float life;
        bool isFlashing;
    } steps[] = {{0.5f, false}, {0.2f, true}, {0.24f, true}, {0.3f, false}};
    Tap("btnPause");
    for (const auto& [life, isFlashing] : steps) {
        Battle().onChangeHeroLife(life);
        RunFor(1);
        EXPECT_EQ(Node("imgFillDamage").Get<Image>()->IsEnabled(), isFlashing) << life;
    }
}

}  // namespace
}  // namespace loam

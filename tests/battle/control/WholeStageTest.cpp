// Stages of the real tables, played from their start to their end with the pointer.
#include "battle/StageTest.h"
#include "battle/chara/CharaCore.h"
#include "battle/chara/CharaRenderer.h"
#include "battle/stage/PostEffectRoundHorizon.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "framework/core/AppDef.h"
#include "framework/core/AppManager.h"
#include "framework/ui/UIEffector.h"
#include "support/RenderTest.h"

namespace loam {
namespace {

struct WholeStageTest : StageTest, RenderTest {
    static constexpr float SecondsToThink = 2, SecondsAtMost = 400;

    bool IsOver() const { return m_Heard.completions + m_Heard.heroDeaths > 0; }

    // With the party at that level, and a picture of the fight.
    void Play(const DBMAreaStage& row, int stageLevel, int partyLevel) {
        for (const auto& member : Characters().GetMembers()) {
            Characters().AddExp(member->CharacterUId(), member->GetLevelUpExp(partyLevel - 1));
            if (partyLevel > 1) Characters().Enhance(member->CharacterUId(), partyLevel - 1);
        }
        Start(row, stageLevel);
        size_t answered = 0;
        for (int move = 1; !IsOver(); ++move) {
            ASSERT_LT(Time::Now(), SecondsAtMost);
            if (Board().IsReadyAction()) MakeBotMove();
            WaitForRest();
            while (answered < m_Heard.offers.size()) Master().ApplySkill(SkillInfo(m_Heard.offers[answered++].at(0)));
            RunFor(SecondsToThink);
            if (move % 10 == 0) Render(std::to_string(move));
        }
    }

    void ExpectVictory() {
        RunFor(5);
        EXPECT_EQ(m_Heard.completions, 1);
        EXPECT_EQ(m_Heard.heroDeaths, 0);
        EXPECT_GT(Master().EarnExp(), 0);
        EXPECT_FALSE(m_Heard.offers.empty());
    }
};

TEST_F(WholeStageTest, Plain) {
    Play(Row(1, 1), 1, 1);
    ExpectVictory();
    EXPECT_TRUE(Waves().IsAllEnemyBeated());
}

TEST_F(WholeStageTest, Elite) {
    Play(Row(1, 3), 3, 2);
    ExpectVictory();
}

TEST_F(WholeStageTest, EndlessCollect) {
    Play(Row(2, 4), 2, 5);
    ExpectVictory();
}

// With the levels that a casual player brings to the area's boss; a weaker party's hero falls to its gourds.
TEST_F(WholeStageTest, BossWithMagicStones) {
    Play(Row(2, 7), LastLevel(2), 16);
    ExpectVictory();
    EXPECT_TRUE(Master().IsLastStage() && Waves().IsAreaBoss());
}

// While the area's boss stands, the camera steps back and to the right: four seconds after the boss comes it shows
// whole, clear of the right edge, with the hero's post still in view at the left.
TEST_F(WholeStageTest, TheBossShowsWholeAsItComesInAndBlinksFaintly) {
    AttachDisplay({720, 1280});
    for (const auto& member : Characters().GetMembers()) {
        Characters().AddExp(member->CharacterUId(), member->GetLevelUpExp(11));
        Characters().Enhance(member->CharacterUId(), 11);
    }
    Start(Row(2, 7), LastLevel(2));
    const Camera& camera = *Camera::Main();
    const Vec3 plain = camera.GetObject().Position();
    const auto onScreen = [&](const Vec3& point) {
        const Vec3 sunk = point + UIEffector::CurvedWorldShift(camera, point, AppDef::WorldCurvature);
        return camera.GetObject().Get<IPictureBend>()->BendViewportPoint(camera.WorldToViewport(sunk)).x * 720;
    };
    const auto playFor = [&](float seconds, const std::function<bool()>& until) {
        const float end = Time::Now() + seconds;
        size_t answered = m_Heard.offers.size();
        while (Time::Now() < end && !until() && !IsOver()) {
            if (Board().IsReadyAction()) MakeBotMove();
            while (answered < m_Heard.offers.size()) Master().ApplySkill(SkillInfo(m_Heard.offers[answered++].at(0)));
            RunFor(1);
        }
    };
    playFor(SecondsAtMost, [] { return Waves().BossEnemy() != nullptr; });
    ASSERT_NE(Waves().BossEnemy(), nullptr);
    playFor(4, [] { return false; });
    ASSERT_NE(Waves().BossEnemy(), nullptr);
    EXPECT_GT(glm::distance(camera.GetObject().Position(), plain), 1);
    // The widest boss reaches about 1.3 to the right of its feet.
    EXPECT_LT(onScreen(Waves().BossEnemy()->GetObject().Position() + Vec3(1.3f, 0, 0)), 0.95f * 720);
    EXPECT_GT(onScreen({-6, 0, 0.5f}), 0);
    // Under the guards' many blows its pale blink covers its pictures more faintly than another foe's, so that it does
    // not turn pale whole again and again; and that holds for the pictures that the figure has once it stands.
    const auto paleBlends = [](CharaCore& chara) {
        std::vector<float> blends;
        for (const auto& renderer : chara.charaRenderer()->renderers())
            blends.push_back(renderer->GetMaterial().GetFloat("_PaleBlend"));
        return blends;
    };
    const std::vector<float> boss = paleBlends(*Waves().BossEnemy());
    ASSERT_FALSE(boss.empty());
    for (const float blend : boss) EXPECT_NEAR(blend, 0.2f, 0.01f);
    for (const Handle<CharaCore>& enemy : Waves().Enemies()) {
        if (!enemy || &*enemy == Waves().BossEnemy()) continue;
        for (const float blend : paleBlends(*enemy)) EXPECT_NEAR(blend, 0.5f, 0.01f);
    }
}

TEST_F(WholeStageTest, APlayerWhoDoesNothingLoses) {
    Start(Row(2, 1), 3);
    RunUntil([&] { return IsOver(); }, SecondsAtMost);
    EXPECT_EQ(m_Heard.heroDeaths, 1);
    EXPECT_EQ(Master().HeroLife(), 0);
    EXPECT_FALSE(Board().IsReadyAction());
}

TEST_F(WholeStageTest, TheBoardAndTheFieldFollowAWindowThatChangesShape) {
    const auto views = [] { return std::pair(At(0, 0), Camera::Main()->FieldOfView()); };
    AttachDisplay({720, 1680});
    Start();
    const auto fitted = views();

    AttachDisplay({960, 1280});
    Start();
    AttachDisplay({720, 1680});
    Step();
    EXPECT_EQ(views(), fitted);
}

TEST_F(WholeStageTest, OnATallScreenTheBoardStandsHigherOffTheBottomEdgeAndTheFieldTakesTheRest) {
    // Pixels from the bottom edge to the lowest row, and to the line where the field's picture ends, less how far the
    // board rises on that screen.
    std::vector<std::pair<float, float>> fromBottom;
    for (const Vec2i& size : {Vec2i(720, 1280), {720, 1680}, {960, 1280}}) {
        AttachDisplay(size);
        Start();
        const float rise = AppManager::GetBoardRise(Screen::Aspect()) * static_cast<float>(size.y) /
                           AppManager::GetScreenHeight(Screen::Aspect());
        const float line = Camera::Main()->Region().min.y * static_cast<float>(size.y);
        fromBottom.emplace_back(At(0, 0).y - rise, line - rise);
        EXPECT_GT(line, At(0, PuzzleField::MaxRows - 1).y + 52);
    }
    for (const auto& [row, line] : fromBottom) {
        EXPECT_NEAR(row, fromBottom[0].first, 1);
        EXPECT_NEAR(line, fromBottom[0].second, 1);
    }
    // On a 9:21 screen the board rises a little off the bottom edge, to leave the thumb its room there, and the field
    // takes most of the extra height.
    const float rise = AppManager::GetBoardRise(720.f / 1680);
    EXPECT_GT(rise, 20);
    EXPECT_LT(rise, 60);
}

TEST_F(WholeStageTest, TheBoardTakesFewDrawCalls) {
    Start();
    Lay("111abc 555");
    Touch();
    RunFor(0.3f);
    Render();
    const int withBoard = DrawCalls();
    for (Renderer* renderer : Board().GetObject().GetAllInChildren<Renderer>()) renderer->SetEnabled(false);
    Render("without");
    EXPECT_GT(withBoard, DrawCalls());
    // Unmerged, each of the 36 blocks would take two.
    EXPECT_LE(withBoard - DrawCalls(), 30);
}

TEST_F(WholeStageTest, TheWoodCoversTheLowerScreenAndTheWaitingBlocksAtAnyShape) {
    for (const Vec2i& size : {Vec2i(720, 1280), {720, 1680}, {960, 1280}}) {
        AttachDisplay(size);
        Prepare(QuietRow());
        Master().StartGame();
        RunFor(0.5f);
        const std::string shape = std::to_string(size.x) + "x" + std::to_string(size.y);
        Render(shape + ".filling");
        for (int y = 0; y < PuzzleField::MaxRows; ++y) EXPECT_THAT(Pixel({1, At(0, y).y}), IsColor("#8a5a3a")) << shape;
        // The wood, or one of the rules across its planks.
        for (const Vec2& corner : {Vec2(1, 1), Vec2(size.x - 2, 1)})
            EXPECT_THAT(Pixel(corner), testing::AnyOf(IsColor("#8a5a3a"), IsColor("#784c31")));
        EXPECT_GE(At(1, 1).x - At(0, 0).x, 100);
        EXPECT_GE(At(1, 1).y - At(0, 0).y, 100);
    }
}

}  // namespace
}  // namespace loam

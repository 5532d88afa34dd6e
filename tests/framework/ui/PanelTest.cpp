#include "ToolkitTest.h"
#include "framework/core/CameraManager.h"
#include "framework/ui/BlinkPanel.h"
#include "framework/ui/GaugePanel.h"
#include "framework/ui/LocalizedText.h"
#include "framework/ui/NoticePanel.h"
#include "framework/ui/NoticeShelf.h"
#include "framework/ui/UIControls.h"
#include "framework/ui/UIEffector.h"
#include "screens/home/roster/ValueOfMax.h"

namespace loam {
namespace {

using testing::ElementsAre;

using PanelTest = ToolkitTest<>;

TEST_F(PanelTest, AGaugeClampsAndEndsAtTheLastValueSet) {
    auto& gauge = Add<GaugePanel>(R"(<Object use="Layouts/Kit/Gauge"/>)");
    const Image& fill = Part<Image>("imgGauge");
    gauge.SetValue(-1500);
    EXPECT_EQ(gauge.GetLabel()->Text(), "-1,500");

    gauge.SetValueMax(150, 100, 5);
    RunFor(0.6f);
    EXPECT_EQ(gauge.GetLabel()->Text(), "100/100");
    EXPECT_EQ(fill.FillAmount(), 1);

    gauge.SetValue(80, 1);
    gauge.SetValue(-5);
    RunFor(0.6f);
    EXPECT_EQ(gauge.GetLabel()->Text(), "0/100");
    EXPECT_EQ(fill.FillAmount(), 0);

    // A goal of a thousand reads as the quest's own text writes it.
    gauge.SetValueMax(1250, 5000);
    EXPECT_EQ(gauge.GetLabel()->Text(), "1,250/5,000");
}

TEST_F(PanelTest, ALabelCountsAndCanBeSkippedOrOverruled) {
    auto& pill = Add<UICaptionLabelPanel>(R"(<Object use="Layouts/Kit/CurrencyPill"/>)");
    pill.SetCountLabel("{0:N0}", 1000, 3000, 1, Note("done"));
    RunFor(0.5f);
    EXPECT_NEAR(pill.NowNumber(), 2000, 70);
    pill.SkipCountup();
    pill.SkipCountup();
    EXPECT_EQ(pill.GetLabel()->Text(), "3,000");

    pill.SetCountLabel("{0}", 0, 1, Note("never"));
    pill.SetCountLabel("{0}", 7);
    RunFor(1.1f);
    EXPECT_EQ(pill.GetLabel()->Text(), "7");
    EXPECT_THAT(m_Log, ElementsAre("done"));
}

// A price that can be paid reads large with what is held softer before it; one that cannot is all in the warning
// colour, what is held with it.
TEST_F(PanelTest, AHeldAmountIsSofterOnlyWhileItPays) {
    auto& pill = Add<UICaptionLabelPanel>(R"(<Object use="Layouts/Kit/CurrencyPill"/>)");
    const GameSettings& settings = *GameSettings::Instance();
    ShowHeldAgainstPrice(pill, 650, 20, true);
    EXPECT_EQ(pill.GetLabel()->Text(), "<size=22><color=#d6cfc6>650</color></size>/20");
    EXPECT_EQ(pill.GetLabel()->GetColor(), settings.UIColorOK);
    ShowHeldAgainstPrice(pill, 650, 1420, false);
    EXPECT_EQ(pill.GetLabel()->Text(), "<size=22>650</size>/1,420");
    EXPECT_EQ(pill.GetLabel()->GetColor(), settings.UIColorNG);
}

TEST_F(PanelTest, ASideCaptionStandsUprightInChineseAndJapaneseAndTurnsBackInLetters) {
    auto& caption = Add(R"(<Object use="Layouts/Kit/Outlined" p.key="party_main" size="164 40" angle="90">
                             <LocalizedText upright="true"/></Object>)");
    const Label& label = *caption.Get<Label>();
    const Quat turned = caption.LocalRotation();
    EXPECT_EQ(label.Text(), "Main");
    for (const auto& [language, text] :
         {std::pair(AppRes::Language::Japanese, "メ\nイ\nン"), std::pair(AppRes::Language::ChineseSimplified, "主\n力"),
          std::pair(AppRes::Language::Spanish, "Titulares")}) {
        AppText::Instance().SetLanguage(language);
        Step();
        EXPECT_EQ(label.Text(), text);
        const bool isUpright = language != AppRes::Language::Spanish;
        EXPECT_EQ(caption.LocalRotation() == Quat(1, 0, 0, 0), isUpright) << text;
        EXPECT_EQ(caption.LocalRotation() == turned, !isUpright) << text;
        EXPECT_EQ(caption.Size(), isUpright ? Vec2(40, 164) : Vec2(164, 40)) << text;
    }
}

TEST_F(PanelTest, ThePromptPulsesUntilItFlashes) {
    auto& prompt = Add<BlinkPanel>(R"(<Object use="Layouts/Kit/TapPrompt" active="false"/>)");
    prompt.PlayTapBlink();
    RunFor(0.5f);
    EXPECT_NEAR(prompt.Alpha(), 1, 0.01f);
    RunFor(0.5f);
    EXPECT_NEAR(prompt.Alpha(), 0.2f, 0.1f);
    prompt.PlayTapFlash(Note("flashed"));
    RunFor(0.9f);
    EXPECT_EQ(prompt.Alpha(), 1);
    EXPECT_THAT(m_Log, ElementsAre("flashed"));
}

TEST_F(PanelTest, ImportantNoticesOvertakeOnlyThoseThatWait) {
    using enum NoticeInfo::NoticeType;
    auto& banner = Add<NoticePanel>(R"(<Object use="Layouts/Kit/NoticeBanner"/>)");
    for (const NoticeInfo& notice : {NoticeInfo{Normal, "a"}, {Normal, "b"}, {Impotant, "c"}, {MostImpotant, "d"}})
        banner.PushNotice(notice);
    EXPECT_EQ(banner.GetObject().AnchoredPosition().y, 4 - banner.GetObject().Size().y);
    std::string seen;
    for (RunFor(0.5f); banner.IsVisible(); RunFor(1)) seen += banner.GetLabel()->Text();
    EXPECT_EQ(seen, "aacccdddbbb");
}

TEST_F(PanelTest, ANoticeTakesTheWidestStretchOfItsRowThatNoControlStandsIn) {
    // The header of a screen: a button at each top corner, a backdrop that takes taps, and a button further down.
    for (const char* xml : {R"(<Object use="Layouts/Kit/Button" anchor="top" pos="-260 -50" size="160 80"/>)",
                            R"(<Object use="Layouts/Kit/Button" anchor="top" pos="300 -50" size="80 80"/>)",
                            R"(<Object use="Layouts/Kit/Button" anchor="stretch"/>)",
                            R"(<Object use="Layouts/Kit/Button" anchor="top" pos="0 -400"/>)"})
        Add(xml);
    auto& banner = Add<NoticePanel>(R"(<Object use="Layouts/Kit/NoticeBanner"/>)");
    banner.PushNotice({NoticeInfo::NoticeType::Normal, "Quest done"});
    RunFor(0.5f);
    const Rect shown = banner.GetObject().WorldRect();
    // The buttons end at -180 and begin at 260 about the canvas's middle, and each keeps 8 clear beside it.
    EXPECT_NEAR(shown.min.x, -172, 0.01f);
    EXPECT_NEAR(shown.Max().x, 252, 0.01f);
    RunFor(3);

    // A notice that would take more lines there than across the whole row, and more than two, keeps the whole row.
    banner.PushNotice({NoticeInfo::NoticeType::Normal,
                       "one two three four five six seven eight nine ten eleven twelve thirteen fourteen"});
    RunFor(0.5f);
    EXPECT_LE(banner.GetLabel()->Lines().size(), 2u);
    EXPECT_NEAR(banner.GetObject().WorldRect().size.x, 712, 0.01f);
    RunFor(3);

    // Where the stretch is too narrow to read, the banner keeps its whole width.
    Add(R"(<Object use="Layouts/Kit/Button" anchor="top" pos="40 -50" size="60 80"/>)");
    banner.PushNotice({NoticeInfo::NoticeType::Normal, "Quest done"});
    RunFor(0.5f);
    EXPECT_NEAR(banner.GetObject().WorldRect().size.x, 712, 0.01f);
}

// Beside a button at the top corner, such as the home's column of features, a banner narrows even where its notice
// takes a line more there; where that line would take it down over a button below, it keeps the whole row.
TEST_F(PanelTest, ANarrowedNoticeMayTakeALineMoreUnlessItReachesAControlBelow) {
    const Object& corner = Add(R"(<Object use="Layouts/Kit/Button" anchor="top-right" pos="-78 -60" size="132 100"/>)");
    auto& banner = Add<NoticePanel>(R"(<Object use="Layouts/Kit/NoticeBanner"/>)");
    const std::string notice = "one two three four five six seven eight nine ten eleven twelve thirteen";
    banner.PushNotice({NoticeInfo::NoticeType::Normal, notice});
    RunFor(0.5f);
    const Rect narrowed = banner.GetObject().WorldRect();
    EXPECT_EQ(banner.GetLabel()->Lines().size(), 3u);
    EXPECT_LE(narrowed.Max().x, corner.WorldRect().min.x - 8 + 0.01f);
    RunFor(3);

    const Object& below = Add(R"(<Object use="Layouts/Kit/Button" anchor="top" pos="-200 -100" size="160 80"/>)");
    ASSERT_LT(narrowed.min.y, below.WorldRect().Max().y);
    banner.PushNotice({NoticeInfo::NoticeType::Normal, notice});
    RunFor(0.5f);
    EXPECT_EQ(banner.GetLabel()->Lines().size(), 2u);
    EXPECT_NEAR(banner.GetObject().WorldRect().size.x, 712, 0.01f);
    EXPECT_GT(banner.GetObject().WorldRect().min.y, below.WorldRect().Max().y);
}

// A banner on a shelf hangs below a screen's live header band, still at its own y on the shelf, and from the top again
// once the band has gone.
TEST_F(PanelTest, ANoticeOnAShelfLeavesALiveHeaderBandReadable) {
    Object& header = Add(R"(<Object anchor="stretch-top" size="0 86"><HeaderBand/></Object>)");
    auto& banner = *Add(R"(<Object anchor="stretch" pivot="0.5 1"><NoticeShelf/>
                             <Object use="Layouts/Kit/NoticeBanner"/></Object>)")
                        .GetInChildren<NoticePanel>();
    const float top = m_Canvas.WorldRect().Max().y;
    for (const float band : {86.f, 0.f}) {
        header.SetActive(band > 0);
        banner.PushNotice({NoticeInfo::NoticeType::Normal, "Quest done"});
        RunFor(0.5f);
        EXPECT_NEAR(banner.GetObject().WorldRect().Max().y, top - band - 4, 0.01f) << band;
        EXPECT_EQ(banner.GetObject().AnchoredPosition().y, -4);
        RunFor(3);
        EXPECT_FALSE(banner.IsVisible());
    }
}

// Below the header a popup's ribbon that the banner would cover pushes it further down, while one far below, as on a
// small popup, leaves it where it is; a ribbon that comes while a notice shows moves it down by the next frame.
TEST_F(PanelTest, ANoticeHangsBelowABandInItsWayAndNoLower) {
    Add(R"(<Object anchor="stretch-top" size="0 86"><HeaderBand/></Object>)");
    Object& ribbon = Add(R"(<Object anchor="top" size="500 100" active="false"><HeaderBand/></Object>)");
    auto& banner = *Add(R"(<Object anchor="stretch" pivot="0.5 1"><NoticeShelf/>
                             <Object use="Layouts/Kit/NoticeBanner"/></Object>)")
                        .GetInChildren<NoticePanel>();
    const float top = m_Canvas.WorldRect().Max().y;
    const struct { float ribbonTop, bannerTop; } cases[] = {{120, 224}, {60, 164}, {170, 90}, {600, 90}};
    for (const auto& [ribbonTop, bannerTop] : cases) {
        ribbon.SetAnchoredPosition({0, -ribbonTop});
        ribbon.SetActive(true);
        banner.PushNotice({NoticeInfo::NoticeType::Normal, "Quest done"});
        RunFor(0.5f);
        EXPECT_NEAR(banner.GetObject().WorldRect().Max().y, top - bannerTop, 0.01f) << ribbonTop;
        RunFor(3);
        ribbon.SetActive(false);
    }
    banner.PushNotice({NoticeInfo::NoticeType::Normal, "Quest done"});
    RunFor(0.5f);
    EXPECT_NEAR(banner.GetObject().WorldRect().Max().y, top - 90, 0.01f);
    ribbon.SetAnchoredPosition({0, -120});
    ribbon.SetActive(true);
    Step();
    EXPECT_NEAR(banner.GetObject().WorldRect().Max().y, top - 224, 0.01f);
}

// A banner narrowed beside a button at the top corner, as the home's Daily gift, takes the whole row again once a
// ribbon that opens while it shows, whether it is still sliding in or has come to rest, moves it down past that button,
// and narrows again when the ribbon has gone.
TEST_F(PanelTest, ANoticeMovedToAnotherRowMeasuresItsWidthThere) {
    Add(R"(<Object anchor="stretch-top" size="0 86"><HeaderBand/></Object>)");
    const Object& corner = Add(R"(<Object use="Layouts/Kit/Button" anchor="top-right" pos="-78 -60" size="132 100"/>)");
    Object& ribbon = Add(R"(<Object anchor="top" size="500 100" pos="0 -120" active="false"><HeaderBand/></Object>)");
    auto& banner = *Add(R"(<Object anchor="stretch" pivot="0.5 1"><NoticeShelf/>
                             <Object use="Layouts/Kit/NoticeBanner"/></Object>)")
                        .GetInChildren<NoticePanel>();
    const float top = m_Canvas.WorldRect().Max().y;
    const auto isNarrowed = [&] {
        const Rect shown = banner.GetObject().WorldRect();
        return shown.Max().x <= corner.WorldRect().min.x - 8 + 0.01f && shown.size.x < 712;
    };
    for (const float opensAfter : {0.1f, 0.5f}) {
        banner.PushNotice({NoticeInfo::NoticeType::Normal, "Quest done"});
        RunFor(opensAfter);
        EXPECT_TRUE(isNarrowed()) << opensAfter;
        ribbon.SetActive(true);
        RunFor(0.5f);
        EXPECT_NEAR(banner.GetObject().WorldRect().Max().y, top - 224, 0.01f) << opensAfter;
        EXPECT_NEAR(banner.GetObject().WorldRect().size.x, 712, 0.01f) << opensAfter;
        EXPECT_NEAR(banner.GetObject().WorldRect().Center().x, m_Canvas.WorldRect().Center().x, 0.01f) << opensAfter;
        ribbon.SetActive(false);
        Step();
        EXPECT_NEAR(banner.GetObject().WorldRect().Max().y, top - 90, 0.01f) << opensAfter;
        EXPECT_TRUE(isNarrowed()) << opensAfter;
        RunFor(3);
        EXPECT_FALSE(banner.IsVisible());
    }
}

TEST_F(PanelTest, AListCentresOnATargetWhateverItsPivot) {
    auto& list = Add<UIScrollRect>(R"(<Object use="Layouts/Kit/ScrollList" anchor="center" size="300 300"/>)");
    std::vector<Object*> rows;
    for (int i = 0; i < 12; ++i) rows.push_back(&Spawn(R"(<Object size="0 100"/>)", &list.Content()));
    Step();
    list.ScrollToTarget(rows[4]->LocalPosition());
    EXPECT_NEAR(rows[4]->Position().y, 0, 0.01f);
    EXPECT_EQ(list.GetTargetNormalPositon(rows[0]->LocalPosition()), Vec2(0.5f, 1));
    EXPECT_EQ(list.GetTargetNormalPositon(rows[11]->LocalPosition()), Vec2(0.5f, 0));
}

TEST_F(PanelTest, ACarouselNamesTheCellAtItsCentre) {
    auto& list = Add<UIScrollRect>(R"(
        <Object size="600 200">
          <HitArea/>
          <UIScrollRect horizontal="true" vertical="false"/>
          <Object name="content" anchor="stretch-left">
            <GridLayout rows="1" cellSize="400 200" spacing="40 0" padding="100 0 100 0"/>
            <FitContent width="true"/>
            <Object/><Object/><Object/><Object/><Object/>
          </Object>
        </Object>)");
    const auto& grid = Part<GridLayout>("content");
    for (const auto& [position, index] : {std::pair{0.f, 0}, {0.12f, 0}, {0.13f, 1}, {0.5f, 2}, {1.f, 4}, {1.5f, 4}}) {
        list.SetNormalizedPosition(0, position);
        EXPECT_EQ(list.IndexOfGridHorizontalCenter(grid), index) << position;
    }
    list.onEndDrag.Add(m_View, Note("let go"));
    m_Finger.Drag(list, Vec2(600, 640));
    EXPECT_THAT(m_Log, ElementsAre("let go"));

    // Only the finger that holds the strip lets it go, and one that is cut off by hiding lets go as well, so that a
    // strip that snaps on letting go cannot be left between two cells.
    m_Log.clear();
    TestPointer second([this] { Step(); }, 1);
    m_Finger.Down(list);
    m_Finger.MoveTo(Vec2(500, 640));
    second.Drag(list, Vec2(200, 640));
    EXPECT_THAT(m_Log, ElementsAre());
    list.GetObject().SetActive(false);
    EXPECT_THAT(m_Log, ElementsAre("let go"));
    list.GetObject().SetActive(true);
    m_Finger.MoveTo(Vec2(300, 640));
    m_Finger.Up();
    EXPECT_THAT(m_Log, ElementsAre("let go"));
}

TEST_F(PanelTest, AnUnknownTextKeyIsAFaultOfTheLayout) {
    EXPECT_THROW(Spawn(R"(<Object use="Layouts/Kit/Body" p.key="no_such_key"/>)"), ContentError);
}

class EffectorTest : public ToolkitTest<> {
protected:
    UIEffector& m_Effector = Add<UIEffector>(R"(<Object use="Layouts/Kit/Effector"/>)");
};

TEST_F(EffectorTest, IconsFlyWhilePausedAndSparksWait) {
    Time::SetScale(0);
    Step();
    const Vec3 from(-200, -300, 0), to(100, 500, 0);
    UIMoveIconEffect& icon = *m_Effector.AssignIconMoveEffect();
    UIParticleEffect& spark = *m_Effector.AssignParticleEffect();
    icon.SetDelay(0.2f).SetStartScale(0.5f).SetFadeOut(true).Show(from, to, 0.4f, Note("start"), Note("icon"));
    spark.Show(from, to, 0.4f, Note("spark"));
    RunFor(0.1f);
    EXPECT_EQ(icon.GetObject().Position(), from);
    EXPECT_EQ(icon.GetObject().LocalScale(), Vec3(0.5f));
    RunFor(0.6f);
    EXPECT_THAT(TakeLog(), ElementsAre("start", "icon"));
    EXPECT_LT(glm::distance(icon.GetObject().Position(), to), 0.01f);
    EXPECT_EQ(icon.Icon()->GetColor().a, 0);
    EXPECT_FALSE(icon.IsVisible());

    icon.Show(from, to, 0.4f);
    Time::SetScale(1);
    Settle();
    EXPECT_FALSE(icon.IsVisible());
    EXPECT_EQ(icon.Icon()->GetColor().a, 1);
    EXPECT_THAT(TakeLog(), ElementsAre("spark"));
    EXPECT_TRUE(spark.IsVisible());
    Settle();
    EXPECT_FALSE(spark.IsVisible());
}

TEST_F(EffectorTest, MapsTheFieldThroughTheCurveAndThePictureBend) {
    struct Lift : Component, IPictureBend {
        Vec2 BendViewportPoint(Vec2 viewport) const override { return viewport + Vec2(0, 0.25f); }
    };
    Spawn(R"(
        <Object>
          <CameraManager/>
          <Object name="mainCamera" pos="0 0 -10"><Camera isOrthographic="true" orthographicSize="6.4"/></Object>
          <Object name="puzzleCamera" pos="50 0 -10"><Camera isOrthographic="true" orthographicSize="3.2"/></Object>
        </Object>)");
    EXPECT_LT(glm::distance(m_Effector.PuzzleCamPosToUIPos({51, -1, 0}), Vec3(200, -200, 0)), 0.01f);
    EXPECT_LT(glm::distance(m_Effector.MainCamPosToUIPos({1, 0, 0}), Vec3(100, -70, 0)), 0.01f);
    CameraManager::Instance().MainCamera()->GetObject().Add<Lift>();
    EXPECT_LT(glm::distance(m_Effector.MainCamPosToUIPos({1, 0, 0}), Vec3(100, 250, 0)), 0.01f);
}

}  // namespace
}  // namespace loam

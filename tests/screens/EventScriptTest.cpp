#include <gmock/gmock.h>

#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Pointer.h"
#include "framework/core/AppText.h"
#include "screens/events/TutorialHost.h"
#include "support/EngineTest.h"

namespace loam {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using Type = EventAction::ActionType;

struct EventScriptTest : EngineTest {
    EventScriptTest() {
        std::string tale;
        for (int word = 0; word < 100; ++word) tale += "word" + std::to_string(word) + ' ';
        Resources::Overlay("Database/lang/game_text_en",
                           R"({"name_npc_tuto": "Old Tassel", "two": "One\r\n\r\nTwo\nlines",
            "short": "Hello", "steps": "Go\n\nOne\nTwo\nThree", "tale": ")" +
                               tale + R"("})");
    }
    static void SetScript(const std::string& id, std::string text) {
        Resources::Overlay("Database/eventScripts/" + id, std::move(text));
    }
};

TEST_F(EventScriptTest, LinesBecomeSteps) {
    SetScript("900",
              "# note\r\ntalk t two 1\r\n\r\n talk t short\nTalk t short\ncall 901\ncall 999\nshow-img a 1,2.5,3,4");
    SetScript("901", "zoom-in -2\npointer 1 door extra");
    const auto steps = EventScriptParser::GetEventActions(900);
    const std::string name = "Old\u00a0Tassel";
    EXPECT_THAT(steps,
                ElementsAre(EventAction{Type::Talk, 1, {}, {{name, "One"}, {name, "Two\nlines"}}, name},
                            EventAction{Type::ZoomIn, 0, {-2, 0, 0}}, EventAction{Type::Pointer, 1, {}, {}, "door"},
                            EventAction{Type::ShowImage, 0, {1, 2.5f, 3}, {}, "a"}));
    EXPECT_THAT(EventScriptParser::GetEventActions(999), ElementsAre());
}

TEST_F(EventScriptTest, FaultsFailTheWholeScript) {
    SetScript("900", "talk-off");
    const std::pair<const char*, const char*> cases[] = {
        {"talk t", "missing"},       {"zoom-in", "missing"},    {"zoom-in 1,x", "number"},
        {"talk  t short", "number"}, {"call 7", "loop talk:7"}, {"call 900\ncall 900", "loop talk:900"}};
    for (const auto& [script, message] : cases) {
        const auto parse = [&] {
            std::vector included{7};
            EventScriptParser::ScriptToEventAction(script, included);
        };
        EXPECT_THAT(parse, testing::ThrowsMessage<ContentError>(HasSubstr(message))) << script;
    }
}

struct TutorialHostTest : EventScriptTest {
    void Open(const char* xml = R"(<Object use="Layouts/Events/TutorialHost"/>)") {
        host = Spawn(xml).Get<TutorialHost>();
        host->BindEvents();
        Time::SetScale(0);
        Step();
    }
    void Show(int step, const char* note) {
        TutorialManager::Instance().ShowTutorial(nullptr, static_cast<TutorialStep>(step),
                                                 [this, note] { done.push_back(note); });
    }
    void Tap(Vec2 at = {360, 900}) {
        Input::Feed(PointerInput{PointerInput::Kind::Down, 0, at});
        Input::Feed(PointerInput{PointerInput::Kind::Up, 0, at});
        Step(3);
    }
    const Label& Talk() const { return *host->GetObject().Find("lblTalk")->Get<Label>(); }

    Handle<TutorialHost> host;
    std::vector<std::string> done;
};

TEST_F(TutorialHostTest, ALongTalkIsCutIntoPagesThatTakeTwoTapsEach) {
    SetScript("900", "talk t tale");
    Open();
    Show(900, "tale");
    RunFor(0.5f);

    std::string read;
    int pages = 0, turns = 0;
    host->TalkPopup().onNext.Add(*host, [&] { ++turns; });
    for (; !host->TalkPopup().IsFadeOutNow() && pages < 20; ++pages) {
        EXPECT_TRUE(host->TalkPopup().IsTalking());
        Tap();
        EXPECT_EQ(Talk().VisibleCharacters(), Talk().CharacterCount());
        EXPECT_FALSE(Talk().IsOverflowing());
        read += Talk().Text();
        Tap();
    }
    EXPECT_GT(pages, 2);
    EXPECT_EQ(turns, pages);
    EXPECT_EQ(Trim(read), Trim(AppText::GetStr("tale")));
    EXPECT_THAT(done, ElementsAre());
    RunFor(1);
    EXPECT_THAT(done, ElementsAre("tale"));
    EXPECT_THAT(Pointers::HitsAt({360, 900}), ElementsAre());
}

TEST_F(TutorialHostTest, LessonsTakeTurnsAndEveryCallerHearsBack) {
    SetScript("900", "talk t short\ntalk-off");
    SetScript("901", "talk t");
    Open();
    Show(900, "first");
    Show(901, "broken");
    Show(900, "first again");
    Show(902, "missing");
    for (int frame = 0; frame < 600 && done.empty(); ++frame) {
        EXPECT_FALSE(Pointers::HitsAt({360, 900}).empty());
        frame % 60 == 59 ? Tap() : Step();
    }
    EXPECT_THAT(done, ElementsAre("first", "first again", "broken", "missing"));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("an argument is missing")));
}

TEST_F(TutorialHostTest, ASkippedRunEndsWithoutTaps) {
    SetScript("900", "talk t tale\ntalk-off\ntalk t two");
    Open();
    Show(900, "skipped");
    RunFor(0.5f);
    host->GetObject().GetInChildren<EventController>()->Skip();
    RunFor(3);
    EXPECT_THAT(done, ElementsAre("skipped"));
}

// The taps held after a talk are those where that talk stood, never where an earlier one did: neither a talk closed
// while it was still opening, as when it is skipped at once, nor a lesson without a talk holds any where the talk of
// an earlier lesson stood.
TEST_F(TutorialHostTest, NoRunHoldsTapsWhereTheTalkOfAnEarlierLessonStood) {
    SetScript("900", "talk t short 1");
    SetScript("901", "talk t short");
    SetScript("902", "talk-off");
    SetScript("903", "talk t short\ntalk-off");
    Open(R"(<Object use="Layouts/Events/TutorialHost"><TutorialHost allowsTop="true"/></Object>)");
    auto& controller = *host->GetObject().GetInChildren<EventController>();
    const Canvas& canvas = *host->GetObject().Get<Canvas>();
    // Read by itself, long after the last tap: no run is held after it.
    Show(900, "top");
    RunFor(0.5f);
    const Vec2 top = canvas.WorldToScreen(Vec3(host->GetObject().Find("rtPanel")->WorldRect().Center(), 0));
    controller.Skip();
    // Past the moment that the talk's place alone is held.
    RunFor(6);
    ASSERT_THAT(done, ElementsAre("top"));
    ASSERT_THAT(Pointers::HitsAt(top), ElementsAre());
    // Tapped and skipped as it opens at the bottom.
    Show(901, "bottom");
    Step();
    ASSERT_TRUE(host->TalkPopup().IsFadeInNow());
    Tap();
    controller.Skip();
    for (int frame = 0; frame < 120 && done.size() < 2; ++frame) Step();
    ASSERT_THAT(done, ElementsAre("top", "bottom"));
    ASSERT_TRUE(host->GetObject().Find("tapHolder")->IsActive());
    EXPECT_THAT(Pointers::HitsAt(top), ElementsAre());

    // Again read by itself; then a tap, and a lesson that says nothing.
    RunFor(2);
    Show(900, "top again");
    RunFor(0.5f);
    controller.Skip();
    RunFor(6);
    ASSERT_THAT(Pointers::HitsAt(top), ElementsAre());
    Tap();
    Show(902, "silent");
    for (int frame = 0; frame < 120 && done.size() < 4; ++frame) Step();
    ASSERT_THAT(done, ElementsAre("top", "bottom", "top again", "silent"));
    ASSERT_TRUE(host->GetObject().Find("tapHolder")->IsActive());
    EXPECT_THAT(Pointers::HitsAt(top), ElementsAre());

    // Read with taps, its own place is held, also once the lesson ends after the talk has closed.
    RunFor(2);
    Show(903, "read");
    RunFor(0.5f);
    const Vec2 bottom = canvas.WorldToScreen(Vec3(host->GetObject().Find("rtPanel")->WorldRect().Center(), 0));
    for (int frame = 0; frame < 20 && done.size() < 5; ++frame) Tap();
    ASSERT_THAT(done, ElementsAre("top", "bottom", "top again", "silent", "read"));
    EXPECT_THAT(Pointers::HitsAt(bottom), Not(ElementsAre()));
}

// A tap that goes through to what the lesson asks for ends the run: the player has moved on, and a quick tap after
// it, near it, is the player's own as well.
TEST_F(TutorialHostTest, ATapOnWhatTheLessonAsksForEndsTheRun) {
    SetScript("900", "talk t short");
    Open();
    Object& screen = Spawn(R"(<Object><Canvas/><Object name="asked" size="120 120"><HitArea/></Object></Object>)");
    Step();
    Object& asked = *screen.Find("asked");
    host->SetAskedPlace(&asked);
    const Vec2 place = screen.Get<Canvas>()->WorldToScreen(Vec3(asked.WorldRect().Center(), 0));
    Show(900, "read");
    RunFor(0.5f);
    for (int frame = 0; frame < 20 && done.empty(); ++frame) Tap(place + Vec2(0, 70));
    ASSERT_THAT(done, ElementsAre("read"));
    const Object& holder = *host->GetObject().Find("tapHolder");
    ASSERT_TRUE(holder.IsActive());
    Tap(place);
    EXPECT_FALSE(holder.IsActive());
    EXPECT_THAT(Pointers::HitsAt(place + Vec2(0, 70)), Not(testing::Contains(&holder)));
}

// At the top of the screen as at the bottom, the talk window grows from a point inside its own place, so that while it
// opens it sweeps over nothing that it will not cover once open.
TEST_F(TutorialHostTest, TheTalkGrowsFromInsideItsOwnPlaceAtTheTopAndTheBottom) {
    for (const char* script : {"talk t short", "talk t short 1"}) {
        Restart();
        SetScript("900", script);
        Open(R"(<Object use="Layouts/Events/TutorialHost"><TutorialHost allowsTop="true"/></Object>)");
        Show(900, script);
        const Object& panel = *host->GetObject().Find("rtPanel");
        std::vector<Rect> opening;
        for (int frame = 0; frame < 120 && (opening.empty() || host->TalkPopup().IsFadeInNow()); ++frame) {
            Step();
            if (host->TalkPopup().IsFadeInNow()) opening.push_back(panel.WorldRect());
        }
        ASSERT_GT(opening.size(), 2u) << script;
        const Rect open = panel.WorldRect();
        EXPECT_LT(opening.front().size.x, open.size.x * 0.5f) << script;
        for (const Rect& rect : opening) {
            EXPECT_GE(rect.min.x, open.min.x - 0.5f) << script;
            EXPECT_GE(rect.min.y, open.min.y - 0.5f) << script;
            EXPECT_LE(rect.Max().x, open.Max().x + 0.5f) << script;
            EXPECT_LE(rect.Max().y, open.Max().y + 0.5f) << script;
        }
    }
}

// At the bottom the face rises over the talk's upper edge; at the top, where the header stands above, it hangs out
// under the lower one instead. At either place the name plate covers the foot of the bust, and a talk at the bottom
// after one at the top stands as the first did.
TEST_F(TutorialHostTest, AtTheTopTheFaceHangsUnderTheTalkRatherThanRisingOverIt) {
    SetScript("900", "talk t short");
    SetScript("901", "talk t short 1");
    Open(R"(<Object use="Layouts/Events/TutorialHost"><TutorialHost allowsTop="true"/></Object>)");
    auto& controller = *host->GetObject().GetInChildren<EventController>();
    const Object& box = *host->GetObject().Find("rtPanel");
    const Object& face = *host->GetObject().Find("faceMount");
    const Object& plate = *host->GetObject().Find("pnlName");
    float height = 0;
    // The face's frame, from the middle of the box's upper edge.
    const auto talk = [&](int step, const char* note) {
        Show(step, note);
        RunFor(0.5f);
        EXPECT_TRUE(face.GetInChildren<FaceActor>()->IsVisible()) << note;
        const Rect bust = face.WorldRect(), name = plate.WorldRect(), edge = box.WorldRect();
        EXPECT_LE(name.min.y, bust.min.y) << note;
        EXPECT_GE(name.Max().y, bust.min.y) << note;
        height = edge.size.y;
        controller.Skip();
        RunFor(3);
        return Rect{bust.min - Vec2(edge.Center().x, edge.Max().y), bust.size};
    };
    const Rect bottom = talk(900, "bottom"), top = talk(901, "top"), again = talk(900, "bottom again");
    ASSERT_THAT(done, ElementsAre("bottom", "top", "bottom again"));
    EXPECT_GT(bottom.Max().y, 0);
    EXPECT_LE(top.Max().y, 0.5f);
    EXPECT_LT(top.min.y, -height);
    EXPECT_NEAR(again.min.x, bottom.min.x, 0.5f);
    EXPECT_NEAR(again.min.y, bottom.min.y, 0.5f);
}

// At the bottom the window stands 20 units above the screen's lower edge and at the top 80 below its upper edge. At the
// bottom it is only as tall as its page's lines, yet a page is cut to the window's full height: a page of three lines
// after one of a single line shows whole.
TEST_F(TutorialHostTest, TheTalkStandsAtItsPlaceAndAtTheBottomIsAsTallAsItsPage) {
    SetScript("900", "talk t steps");
    SetScript("901", "talk t steps 1");
    Open(R"(<Object use="Layouts/Events/TutorialHost"><TutorialHost allowsTop="true"/></Object>)");
    const Object& screen = host->GetObject();
    const Object& box = *screen.Find("rtPanel");
    const float unit = screen.WorldScale().y;
    // The box's height and its distance from the screen's nearer edge, for each page, in interface units.
    const auto talk = [&](int step, bool isTop) {
        Show(step, "steps");
        std::vector<std::pair<float, float>> pages;
        for (int page = 0; page < 2; ++page) {
            RunFor(1);
            const Rect edge = box.WorldRect(), all = screen.WorldRect();
            const float gap = isTop ? all.Max().y - edge.Max().y : edge.min.y - all.min.y;
            pages.emplace_back(edge.size.y / unit, gap / unit);
            EXPECT_EQ(Trim(Talk().Text()), page == 0 ? "Go" : "One\nTwo\nThree");
            Tap();
        }
        RunFor(3);
        return pages;
    };
    const auto bottom = talk(900, false), top = talk(901, true);
    ASSERT_THAT(done, ElementsAre("steps", "steps"));
    for (const auto& page : bottom) EXPECT_NEAR(page.second, 20, 0.5f);
    for (const auto& page : top) EXPECT_NEAR(page.second, 80, 0.5f);
    EXPECT_LT(bottom[0].first, bottom[1].first - 10);
    EXPECT_NEAR(top[0].first, top[1].first, 0.5f);
}

}  // namespace
}  // namespace loam

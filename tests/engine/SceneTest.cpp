/*
 * Runs object trees frame by frame and checks the hooks of components, objects built from XML,
 * scene changes, routines, resizes and stored preferences. The probe components write a line to
 * one shared journal from the hooks they override; a test acts, runs frames with Step and compares
 * the lines. Journal() empties the journal as it reads, so an expectation covers just what
 * happened since the last reading. Content is spawned as text or laid over a resource name, which
 * has to happen before it is used. Preferences are checked after Restart, so that the answer comes
 * from the file and not from memory.
 */
#include <filesystem>

#include <fmt/core.h>
#include <gmock/gmock.h>

#include "engine/render/Screen.h"
#include "engine/resources/Files.h"
#include "engine/resources/Preferences.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Templates.h"
#include "engine/time/Time.h"
#include "support/EngineTest.h"

namespace loam {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

// Shared by the probes and by handlers inside the tests, in the order in which they ran. It
// outlives a single test, so the fixture clears it before each one.
std::vector<std::string> journal;

// Writes its hooks to the journal as "name.hook" and carries fields of several kinds for the
// content tests: text, an enumeration, handles to a component and to an object, a list of vectors
// and a list of records.
struct Probe : Component {
    enum class Mood { Calm, Cross };
    struct Entry {
        int count = 0;
        Handle<Object> node;
        LOAM_RECORD_FIELDS(count, node)
    };

    void Note(const char* hook) const { journal.push_back(GetObject().Name() + '.' + hook); }
    void Created() override { Note("created"); }
    void Enabled() override { Note("enabled"); }
    void Started() override { Note("started"); }
    void Tick() override {
        // Noted before the callback, so that "a.tick" stands ahead of whatever onTick causes and
        // is on record even when onTick throws or destroys the object.
        Note("tick");
        if (onTick) onTick();
    }
    void Disabled() override { Note("disabled"); }
    void Destroyed() override { Note("destroyed"); }

    // Left out of LOAM_FIELDS, so a test sets it in code once the object has been spawned.
    Action onTick;
    std::string m_Caption;
    Mood m_Mood = Mood::Calm;
    Handle<Probe> partner;
    Handle<Object> m_UIOutside;
    std::vector<Vec3> route;
    std::vector<Entry> entry;
    // Makes these members settable from XML, where m_Caption is written caption and m_UIOutside
    // uiOutside. A list of records such as entry is filled by child elements of that name.
    LOAM_FIELDS(Component, m_Caption, m_Mood, partner, m_UIOutside, route, entry)
};
LOAM_REGISTER(Probe);

// A component of its own, so that a test can switch an object's Probe off and still see its late
// ticks go on.
struct LateProbe : Component {
    void LateTick() override { journal.push_back(GetObject().Name() + ".late"); }
};
LOAM_REGISTER(LateProbe);

struct SceneTest : EngineTest {
    SceneTest() { journal.clear(); }
    // The exchange leaves an empty journal behind, so a bare call serves to drop the lines that
    // setting up has written.
    static std::vector<std::string> Journal() { return std::exchange(journal, {}); }
};

TEST_F(SceneTest, HooksFollowActivation) {
    // An object that starts inactive gets no hook at all, not even Created, until it is activated.
    Object& object = Spawn(R"(<Object name="a" active="false"><Probe/></Object>)");
    Step();
    EXPECT_THAT(Journal(), ElementsAre());

    object.SetActive(true);
    EXPECT_THAT(Journal(), ElementsAre("a.created", "a.enabled"));
    Step(2);
    // Two frames give two ticks but a single start, which comes in the first frame ahead of the
    // tick.
    EXPECT_THAT(Journal(), ElementsAre("a.started", "a.tick", "a.tick"));

    object.Get<Probe>()->SetEnabled(false);
    Step();
    object.Get<Probe>()->SetEnabled(true);
    Step();
    object.Destroy();
    // Coming back on brings no second "a.started". The last two lines are written by Destroy
    // itself, as no frame runs after it.
    EXPECT_THAT(Journal(), ElementsAre("a.disabled", "a.enabled", "a.tick", "a.disabled", "a.destroyed"));
}

TEST_F(SceneTest, EachRoundOfTicksKeepsTheOrderOfActivation) {
    Object& a = Spawn(R"(<Object name="a"><Probe/><LateProbe/></Object>)");
    // The late component is listed first here, the other way round than in a, to show that the
    // rounds and not the order within an object decide.
    Spawn(R"(<Object name="b"><LateProbe/><Probe/></Object>)");
    Journal();
    Step();
    EXPECT_THAT(Journal(), ElementsAre("a.started", "b.started", "a.tick", "b.tick", "a.late", "b.late"));

    // Switched off for a frame, it ticks after the others once it is back; its object's other hooks stay in place.
    a.Get<Probe>()->SetEnabled(false);
    Step();
    a.Get<Probe>()->SetEnabled(true);
    Step(2);
    // The first three lines after "a.disabled" are the frame without a's tick. Then each of the
    // two frames has b ahead of a, while the late round still has a first, since a's LateProbe was
    // not touched.
    EXPECT_THAT(Journal(), ElementsAre("a.disabled", "b.tick", "a.late", "b.late", "a.enabled", "b.tick", "a.tick",
                                       "a.late", "b.late", "b.tick", "a.tick", "a.late", "b.late"));
}

// One made during the rounds of ticks joins them at once, but only after its Started hook, which waits for the next
// frame's start hooks.
TEST_F(SceneTest, AComponentMadeWhileOthersTickStartsBeforeItsFirstTick) {
    Object& a = Spawn(R"(<Object name="a"><Probe/></Object>)");
    Step();
    Journal();
    bool hasSpawned = false;
    a.Get<Probe>()->onTick = [&] {
        // The exchange lets only the first tick spawn; another b would add its lines to the second
        // frame.
        if (!std::exchange(hasSpawned, true)) Spawn(R"(<Object name="b"><Probe/><LateProbe/></Object>)");
    };
    Step();
    // The late round comes after this tick, yet "b.late" is missing: a component that has not
    // started is passed over there too.
    EXPECT_THAT(Journal(), ElementsAre("a.tick", "b.created", "b.enabled"));
    Step();
    EXPECT_THAT(Journal(), ElementsAre("b.started", "a.tick", "b.tick", "b.late"));
}

TEST_F(SceneTest, AHandlerMayDestroyItsOwnTreeTwice) {
    Object& root = Spawn(R"(<Object name="a"><Probe/><Object name="b"><Probe/></Object></Object>)");
    // A handle and not a reference, since the test asks after the child once it has been
    // destroyed.
    const Handle<Probe> child = root.Find("b")->Get<Probe>();
    Event<int> event;
    event.Add(*child, [] { ADD_FAILURE() << "a dead subscriber was called"; });
    root.Get<Probe>()->onTick = [&] {
        // Destroys the component whose callback is running. The callback and the root that it
        // refers to must stay usable until it returns, which the reading of the name below relies
        // on.
        root.Destroy();
        root.Destroy();
        EXPECT_FALSE(child);
        EXPECT_EQ(root.Name(), "a");
        // The tree leaves the scene within the call to Destroy, not at the end of the frame.
        EXPECT_TRUE(Scenes::Active().Children().empty());
    };
    Step();
    event(1);
    EXPECT_THAT(Journal(), testing::Not(testing::Contains("b.tick")));
    // Following a handle to a dead component throws before Note is entered, instead of reaching
    // freed memory.
    EXPECT_THROW(child->Note(""), std::logic_error);
}

TEST_F(SceneTest, AnExceptionEndsOnlyItsOwnHook) {
    Spawn(R"(<Object name="a"><Probe/></Object>)").Get<Probe>()->onTick = [] { throw std::runtime_error("oops"); };
    Spawn(R"(<Object name="b"><Probe/></Object>)");
    Step();
    EXPECT_THAT(TakeErrors(), ElementsAre("oops"));
    // b ticks after a in the same round, so its line at the end shows that the exception did not
    // cut the round short.
    EXPECT_EQ(Journal().back(), "b.tick");
    EXPECT_FALSE(Application::Current().abortMessage);
}

TEST_F(SceneTest, DamagedFilesOfTheGameStopItWithTheirMessage) {
    // The same throw from a tick as in the test above, but of a ContentError: this type is logged
    // and also fills abortMessage, which a runtime_error leaves empty.
    Spawn(R"(<Object name="a"><Probe/></Object>)").Get<Probe>()->onTick = [] {
        throw ContentError("Settings.xml:1: Error parsing start element tag");
    };
    Step();
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Settings.xml:1:")));
    EXPECT_THAT(Application::Current().abortMessage, testing::Optional(HasSubstr("Settings.xml:1:")));
}

TEST_F(SceneTest, CopiesTakeCurrentValuesAndPointIntoThemselves) {
    Object& root = Spawn(R"(
        <Object name="root">
          <Object name="outside"/>
          <Object name="item">
            <Probe mood="Cross" uiOutside="outside" route="1 2 3; 4 5"><entry count="7" node="partner"/></Probe>
            <Object name="partner"><Probe/></Object>
          </Object>
        </Object>)");
    Probe& source = *root.Find("item")->Get<Probe>();
    // Changed after spawning, so a copy built again from the XML would lack it.
    source.m_Caption = "set later";

    // Clone takes a component, copies the whole object that it sits on and returns the matching
    // component of the copy.
    const Probe& copy = Clone(source, &root);
    EXPECT_EQ(copy.m_Caption, "set later");
    EXPECT_EQ(copy.m_Mood, Probe::Mood::Cross);
    // The second point is written with two numbers, and its z becomes 0.
    EXPECT_THAT(copy.route, ElementsAre(Vec3(1, 2, 3), Vec3(4, 5, 0)));
    // A handle to a node outside the copied tree keeps pointing there, whereas the two below must
    // lead to the copy's own child and not to the source's.
    EXPECT_EQ(copy.m_UIOutside, root.Find("outside"));
    // The XML gives the Probe no partner attribute, yet the handle is expected to hold the Probe
    // of the child named partner.
    EXPECT_EQ(copy.partner->GetObject().Parent(), &copy.GetObject());
    EXPECT_EQ(copy.entry.at(0).node, &copy.partner->GetObject());
}

TEST_F(SceneTest, TemplatesAreUsedWithParametersAndEdits) {
    // "plain" is the parameter's default, which a use of the template may replace.
    Resources::Overlay("Box", R"(
        <Object p.word="plain" size="10 10">
          <Probe caption="${word}" mood="Cross"/>
          <Object name="lid"><Object name="knob"/><Object name="hinge"/></Object>
        </Object>)");
    Object& box = Spawn(R"(
        <Object use="Box" p.word="fancy" size="20 30">
          <Probe mood="Calm"/>
          <Edit node="knob" pos="5 6"><Object name="shine"/></Edit>
          <Remove node="lid/hinge"/>
        </Object>)");
    // The Probe element in the use changes the template's Probe instead of adding a second. Its
    // caption still comes from the template, filled with the new word, because the use sets only
    // the mood.
    ASSERT_EQ(box.Components().size(), 1u);
    EXPECT_EQ(box.Get<Probe>()->m_Caption, "fancy");
    EXPECT_EQ(box.Get<Probe>()->m_Mood, Probe::Mood::Calm);
    EXPECT_EQ(box.Size(), Vec2(20, 30));
    // shine has no position of its own, so its place shows that the edit reached knob, which was
    // named without its path through lid.
    EXPECT_EQ(box.Find("knob/shine")->Position(), Vec3(5, 6, 0));
    EXPECT_FALSE(box.Find("hinge"));
}

TEST_F(SceneTest, FaultsInContentNameFileAndLine) {
    // A template that uses itself must end in an error and not in endless nesting.
    Resources::Overlay("Loop", R"(<Object use="Loop"/>)");
    const std::pair<const char*, const char*> cases[] = {
        {"<Nope/>", "test.xml:2: there is no component \"Nope\""},
        {R"(<Probe colour="red"/>)", "test.xml:2: Probe has no member \"colour\""},
        {R"(<Probe mood="Glad"/>)", "test.xml:2: Probe.mood"},
        {R"(<Probe partner="nobody"/>)", "test.xml:2: Probe.partner: there is no node \"nobody\""},
        {R"(<Object pos="1 x"/>)", "test.xml:2: Object.pos"},
        {R"(<Object use="Gone"/>)", "test.xml:2: there is no template"},
        {R"(<Object use="Loop"/>)", "uses itself"},
        {"<Object>", "test.xml:2:"},
    };
    for (const auto& [line, message] : cases) {
        EXPECT_THAT([&] { Spawn(std::string("<Object>\n") + line + "</Object>"); },
                    testing::ThrowsMessage<ContentError>(HasSubstr(message)));
    }
}

TEST_F(SceneTest, LayersAreNumberedByTheGamesList) {
    Resources::Overlay("LayerSettings", R"(<LayerSettings names="Ground Sky Sea"/>)");
    const Object& sea = Spawn(R"(<Object layer="Sea"><Object name="fish"/><Object name="bird" layer="Sky"/></Object>)");
    EXPECT_EQ(sea.GetLayer(), Layer{2});
    EXPECT_EQ(sea.Find("fish")->GetLayer(), Layer{2}) << "a child is on its parent's layer";
    EXPECT_EQ(sea.Find("bird")->GetLayer(), Layer{1});
    EXPECT_EQ(Spawn("<Object/>").GetLayer(), Layer{0});
    // The list numbers its names from 0: Ground is bit 0 and Sea bit 2, which makes 0b101.
    EXPECT_EQ(LayerMask::Parse("Ground Sea").bits, 0b101u);
    EXPECT_THAT(
        [&] { Spawn("<Object>\n<Object layer=\"Puzzle\"/></Object>"); },
        testing::ThrowsMessage<ContentError>(AllOf(HasSubstr("test.xml:2:"), HasSubstr("no layer \"Puzzle\""))));

    for (const char* faulty : {"<LayerSettings names=\"Ground Sky Ground\"/>", "<LayerSettings/>"}) {
        // Each faulty list gets a new run and is laid down after the restart, so that the good
        // list parsed above cannot answer for it. One list has a name twice, the other has no
        // names.
        Restart();
        Resources::Overlay("LayerSettings", faulty);
        EXPECT_THROW(Layer::Parse("Ground"), ContentError) << faulty;
    }
}

TEST_F(SceneTest, AResizeIsToldBeforeTheUpdatesOfItsFrameOrElseBeforeLayout) {
    Object& object = Spawn(R"(<Object name="a"><Probe/></Object>)");
    Application::Current().onResize.Add(
        object, [](Vec2i size) { journal.push_back(fmt::format("resized to {}x{}", size.x, size.y)); });
    Step();
    EXPECT_THAT(Journal(), ElementsAre("a.created", "a.enabled", "a.started", "a.tick"));

    // Set between frames, so it is told ahead of the first tick, and just once over the two
    // frames.
    Screen::SetDisplaySize({450, 800});
    Step(2);
    EXPECT_THAT(Journal(), ElementsAre("resized to 450x800", "a.tick", "a.tick"));

    // Set during a tick, so it is told after that tick. The height follows the display's shape,
    // 800 x 225 / 450 = 400, and setting the same width in the second frame tells nothing.
    object.Get<Probe>()->onTick = [] { Screen::SetRenderWidth(225); };
    Step(2);
    EXPECT_THAT(Journal(), ElementsAre("a.tick", "resized to 225x400", "a.tick"));
}

TEST_F(SceneTest, RectanglesFollowTheirAnchorsAtOnce) {
    Object& root = Spawn(R"(
        <Object size="200 100">
          <Object name="page" inset="10 20 30 40"><Object name="badge" anchor="top-right" size="8 8"/></Object>
        </Object>)");
    // The insets run left, top, right, bottom. The root spans -100 to 100 by -50 to 50, so the
    // page spans -90 to 70 by -10 to 30.
    EXPECT_EQ(root.Find("page")->WorldRect(), (Rect{{-90, -10}, {160, 40}}));
    root.SetSize({400, 100});
    // No frame has run since the change of size. The page's right edge is now at 200 - 30 = 170
    // and its top still at 30, and the badge of 8 x 8 hangs in that corner.
    EXPECT_EQ(root.Find("badge")->WorldRect(), (Rect{{162, 22}, {8, 8}}));

    root.SetLocalScale({2, 2, 0});
    // A scale of 0 along z cannot be undone; the answer there is 0 and not an infinity.
    EXPECT_EQ(root.InverseTransformPoint({4, 6, 1}), Vec3(2, 3, 0));
}

TEST_F(SceneTest, ReparentingKeepsTheWorldPoseUnderAMirror) {
    // The scale has the same amount on every axis and differs in sign alone, so that turning and
    // scaling the child can make up for it without a shear.
    Object& mirror = Spawn(R"(<Object pos="1 2 3" angle="30" scale="-2 2 2"/>)");
    Object& object = Spawn(R"(<Object pos="4 5 6" angle="70"/>)");
    // A point off the object's centre, as the centre alone would not show a wrong turn or a missed
    // mirror.
    const Vec3 tip = object.TransformPoint({1, 1, 0});
    object.SetParent(mirror);
    EXPECT_LT(glm::distance(object.TransformPoint({1, 1, 0}), tip), 1e-4f);
}

TEST_F(SceneTest, ScenesComeAndGoNextFrameAndKeptObjectsStay) {
    Resources::Overlay("Scenes/One",
                       R"(<Object><Object name="top"><Object name="kept"/></Object><Object name="b"/></Object>)");
    Scenes::Load("One");
    EXPECT_FALSE(Scenes::Find("One"));
    Step();
    const Handle<Object> kept = Scenes::Find("One")->Find("kept"), other = Scenes::Find("One")->Find("b");
    // Made in code while scene One is there, it is expected to go with that scene.
    const Handle<Object> made = &Object::Create("made");
    // kept is a child of top, and the whole tree above it stays along with it, as its parent's
    // name shows below.
    Scenes::KeepAcrossScenes(*kept);

    Scenes::Unload("One");
    // A scene that cannot be found leaves an error, and the unloading asked for in the same frame
    // still goes through.
    Scenes::Load("Missing");
    Step();
    EXPECT_EQ(kept->Parent()->Name(), "top");
    EXPECT_FALSE(other);
    EXPECT_FALSE(made);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Scenes/Missing")));
}

// Counts before it waits, so that starting it already gives 1. The pointer must stay valid for as
// long as the routine runs.
Routine Count(int* steps) {
    for (;;) {
        ++*steps;
        co_await NextFrame();
    }
}

Routine CountAfter(float seconds, int* steps) {
    co_await Seconds(seconds);
    // Count has no end, so this wait lasts until the routine is stopped.
    co_await Count(steps);
}

TEST_F(SceneTest, RoutinesStepOnceAFrameUntilDeactivation) {
    Probe& probe = *Spawn("<Object><Probe/></Object>").Get<Probe>();
    int steps = 0;
    RoutineHandle routine;
    probe.onTick = [&] {
        // The first part runs inside StartRoutine, so steps is 1 by the next tick and no second
        // routine is started.
        if (steps == 0) routine = probe.StartRoutine(Count(&steps));
    };
    Step();
    EXPECT_EQ(steps, 1);

    // Switching the component off leaves its routines running; only deactivating its object,
    // further down, ends them, and activating it again does not bring them back.
    probe.SetEnabled(false);
    Step();
    EXPECT_EQ(steps, 2);

    probe.GetObject().SetActive(false);
    probe.GetObject().SetActive(true);
    Step();
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(routine.IsRunning());
}

TEST_F(SceneTest, ScaledWaitsStopWithTimeWhileFramesGoOn) {
    int waiting = 0, counting = 0;
    StartRoutineOn(Application::Current(), CountAfter(0.09f, &waiting));
    StartRoutineOn(Application::Current(), Count(&counting));
    Time::SetScale(0);
    Step(20);
    EXPECT_EQ(waiting, 0);
    // One count at the start and one for each of the 20 frames, although the time scale is 0.
    EXPECT_EQ(counting, 21);
    Time::SetScale(1);
    Step(6);
    // Exactly 1 means that the wait ended on the sixth frame; had it ended on the fifth, Count
    // would have reached 2.
    EXPECT_EQ(waiting, 1);
}

Routine DestroyAndGoOn(Object* object) {
    co_await EndOfFrame();
    // The routine belongs to a component of this object. Destroying it must not free the routine's
    // own frame while it runs, so the next line still works; the wait after that is where it ends.
    object->Destroy();
    journal.push_back("went on");
    co_await NextFrame();
    journal.push_back("too far");
}

TEST_F(SceneTest, ARunningRoutineOutlivesItsOwnerToTheNextWait) {
    Object& object = Spawn("<Object><Probe/></Object>");
    object.Get<Probe>()->StartRoutine(DestroyAndGoOn(&object));
    Step(3);
    EXPECT_EQ(Journal().back(), "went on");
}

TEST_F(SceneTest, PreferencesSurviveARestart) {
    EXPECT_TRUE(Preferences::Set("key", "value"));
    Restart();
    EXPECT_EQ(Preferences::Get("key"), "value");
    EXPECT_EQ(Preferences::Get("other"), std::nullopt);
}

TEST_F(SceneTest, PreferencesNestedTooDeepAreUnreadable) {
    // Every bracket is closed, so the depth alone is what makes the file unreadable.
    const std::string deep = std::string(100'000, '[') + std::string(100'000, ']');
    Files::WriteAtomically(Env().dataFolder + "/preferences.json", R"({"key":"value","other":)" + deep + "}");
    Restart();
    // Even the value that stands before the deep part is not given.
    EXPECT_EQ(Preferences::Get("key"), std::nullopt);
    EXPECT_TRUE(Preferences::Set("key", "new"));
    Restart();
    EXPECT_EQ(Preferences::Get("key"), "new");
}

TEST_F(SceneTest, DamagedPreferencesAreKeptAsideAsTheyWere) {
    const std::string path = Env().dataFolder + "/preferences.json";
    // An empty file counts as damaged as well, not as one without values.
    for (const std::string damaged : {"", R"({"key":)"}) {
        Files::WriteAtomically(path, damaged);
        Restart();
        EXPECT_EQ(Preferences::Get("key"), std::nullopt);
        EXPECT_TRUE(Preferences::IsSetAside());
        EXPECT_TRUE(Preferences::Set("key", "value"));
    }
    // Each damaged file gets the next free number, so a later one does not overwrite an earlier
    // one.
    EXPECT_EQ(Files::Read(path + ".aside-1"), "");
    EXPECT_EQ(Files::Read(path + ".aside-2"), R"({"key":)");

    // A reader that finds its value damaged sets the file aside too, and the other values are written afresh.
    Restart();
    EXPECT_FALSE(Preferences::IsSetAside());
    // Read before SetAside, which moves the file away; the same text must turn up under the new
    // name.
    const std::optional<std::string> stored = Files::Read(path);
    Preferences::SetAside();
    EXPECT_TRUE(Preferences::IsSetAside());
    EXPECT_EQ(Files::Read(path + ".aside-3"), stored);
    EXPECT_EQ(Files::Read(path), std::nullopt);
    // The values read before stay in memory, so this write brings back "key" together with the new
    // "other".
    EXPECT_TRUE(Preferences::Set("other", "2"));
    Restart();
    EXPECT_EQ(Preferences::Get("key"), "value");
    EXPECT_EQ(Preferences::Get("other"), "2");
}

// The file is read whole, so one of some gigabytes would not fit in memory.
TEST_F(SceneTest, PreferencesFarLongerThanAnyTheGameWritesAreKeptAsideUnread) {
    const std::string path = Env().dataFolder + "/preferences.json", value = R"({"key":"value"})";
    constexpr std::uintmax_t Most = std::uintmax_t{16} << 20, Huge = std::uintmax_t{64} << 30;
    // The limit itself, 16 MiB, is still read; a single byte more is set aside.
    const std::pair<std::uintmax_t, bool> cases[] = {{Most, false}, {Most + 1, true}, {Huge, true}};
    for (const auto& [size, isSetAside] : cases) {
        if (size > Most + 1) {
            Files::WriteAtomically(path, value);
            // Stretched on disk, as 64 GiB could not be built as a string like the smaller sizes.
            std::filesystem::resize_file(path, size);
        } else {
            // Blanks after the closing brace are valid JSON, so the length is the only thing that
            // can be wrong.
            Files::WriteAtomically(path, value + std::string(size - value.size(), ' '));
        }
        Restart();
        EXPECT_EQ(Preferences::IsSetAside(), isSetAside) << size;
        EXPECT_EQ(Preferences::Get("key"), isSetAside ? std::nullopt : std::optional<std::string>("value")) << size;
        EXPECT_TRUE(Preferences::Set("key", "value"));
    }
    // The first case was not set aside, so number 1 belongs to the second. The full sizes show
    // that the files were moved whole.
    EXPECT_EQ(std::filesystem::file_size(path + ".aside-1"), Most + 1);
    EXPECT_EQ(std::filesystem::file_size(path + ".aside-2"), Huge);
}

}  // namespace
}  // namespace loam

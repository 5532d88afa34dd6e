#include <map>
#include <set>

#include "battle/control/GameMaster.h"
#include "battle/effects/PlayEffector.h"
#include "engine/render/Screen.h"
#include "framework/ui/UIEffector.h"
#include "support/EngineTest.h"
#include "support/RenderTest.h"

namespace loam {
namespace {

class DamageNumberTest : public EngineTest {
protected:
    // Where the texts of the numbers that are showing stand.
    std::vector<Vec3> ShownTexts() {
        std::vector<Vec3> places;
        for (const Label* label : ShownLabels()) places.push_back(label->GetObject().Position());
        return places;
    }
    // The boxes of the texts that can be seen, in world x and y.
    std::vector<Rect> TextBoxes() {
        std::vector<Rect> boxes;
        for (const Label* label : ShownLabels()) {
            if (!label->IsEnabled() || label->GetColor().a < 0.1f) continue;
            const Vec2 half = label->PreferredSize() * 0.5f;
            const Vec2 low(label->GetObject().TransformPoint(Vec3(-half, 0)));
            const Vec2 high(label->GetObject().TransformPoint(Vec3(half, 0)));
            boxes.push_back({glm::min(low, high), glm::abs(high - low)});
        }
        return boxes;
    }
    // The boxes of the numbers that can be seen, each with the mark of a special hit beside it, in world x and y.
    std::vector<Rect> NumberBoxes() {
        std::vector<Rect> boxes;
        for (const DamageEffect* number : m_Effector->GetObject().GetAllInChildren<DamageEffect>()) {
            if (!number->GetObject().IsActiveInHierarchy()) continue;
            Vec2 low(1e9f), high(-1e9f);
            const auto take = [&](const Object& part, Vec2 from, Vec2 to) {
                for (const Vec2& corner : {from, to}) {
                    const Vec2 world(part.TransformPoint(Vec3(corner, 0)));
                    low = glm::min(low, world);
                    high = glm::max(high, world);
                }
            };
            for (const Label* label : number->GetObject().GetAllInChildren<Label>())
                if (label->IsEnabled() && label->GetColor().a >= 0.1f) {
                    const Vec2 half = label->PreferredSize() * 0.5f;
                    take(label->GetObject(), -half, half);
                }
            for (const SpriteRenderer* mark : number->GetObject().GetAllInChildren<SpriteRenderer>())
                if (mark->IsEnabled() && mark->GetSprite() && mark->GetColor().a >= 0.1f) {
                    const Vec2 from = -mark->GetSprite()->pivot * mark->Size();
                    take(mark->GetObject(), from, from + mark->Size());
                }
            if (low.x <= high.x) boxes.push_back({low, high - low});
        }
        return boxes;
    }
    static bool Covers(const Rect& a, const Rect& b) {
        return a.min.x < b.Max().x && b.min.x < a.Max().x && a.min.y < b.Max().y && b.min.y < a.Max().y;
    }
    std::vector<const Label*> ShownLabels() {
        std::vector<const Label*> labels;
        for (const Label* label : m_Effector->GetObject().GetAllInChildren<Label>())
            if (label->GetObject().IsActiveInHierarchy()) labels.push_back(label);
        return labels;
    }
    std::multiset<std::string> ShownValues() {
        std::multiset<std::string> values;
        for (const Label* label : ShownLabels()) values.insert(label->IsEnabled() ? label->Text() : "(hidden)");
        return values;
    }
    int ShownMarks() {
        return static_cast<int>(std::ranges::count_if(
            m_Effector->GetObject().GetAllInChildren<SpriteRenderer>(), [](const SpriteRenderer* mark) {
                return mark->GetObject().IsActiveInHierarchy() && mark->IsEnabled() && mark->GetSprite();
            }));
    }
    int PlayingBursts() {
        return static_cast<int>(std::ranges::count_if(m_Effector->GetObject().GetAllInChildren<ParticleEffect>(),
                                                      &ParticleEffect::IsVisible));
    }

    PlayEffector* m_Effector = Spawn(R"(<Object use="Prefabs/Effects/PlayEffector"/>)").Get<PlayEffector>();
};

// A crowd of four, closer together than a number is wide, hit one after another twice over within the moment that sums
// a target's hits: no text covers another while they rise, and each stands near the place of its hit.
TEST_F(DamageNumberTest, NumbersOverACrowdFanOutAndStayApartAsTheyRise) {
    Step();
    std::vector<Object*> targets;
    std::vector<Vec3> spots;
    for (int i = 0; i < 4; ++i) {
        targets.push_back(&Spawn("<Object/>"));
        spots.emplace_back(-4 + 0.35f * static_cast<float>(i), 1 + 0.1f * static_cast<float>(i % 2), 0);
    }
    int shown = 0, covering = 0;
    // Where the first number's text stands as it appears.
    std::optional<Vec2> origin;
    for (int frame = 0; frame < 150; ++frame) {
        if (const int hit = frame / 3; frame % 3 == 0 && hit < 8) {
            const auto target = static_cast<size_t>(hit % 4);
            m_Effector->ShowEnemyDamage(spots[target], 10 + hit, DamageState::None, targets[target]);
        }
        Step();
        const std::vector<Rect> boxes = TextBoxes();
        shown = std::max(shown, static_cast<int>(boxes.size()));
        if (!origin) origin = boxes.at(0).Center();
        for (size_t i = 0; i < boxes.size(); ++i) {
            // Near the crowd: within twice the spread, and the height that a number rises, over the higher spots.
            const Vec2 away = boxes[i].Center() - *origin;
            EXPECT_GT(away.x, -1.01f);
            EXPECT_LT(away.x, 1.41f + 1.01f);
            EXPECT_GT(away.y, -0.1f);
            EXPECT_LT(away.y, 1.95f);
            for (size_t j = i + 1; j < boxes.size(); ++j) covering += Covers(boxes[i], boxes[j]);
        }
    }
    EXPECT_EQ(shown, 4);
    EXPECT_EQ(covering, 0);
}

// A heap of fighters on one spot, hit one after another faster than their numbers rise away: the numbers go out as
// far as it takes to stay apart, with a clear space of a third of a number's height between any two, so that each
// reads as a number of its own.
TEST_F(DamageNumberTest, NumbersOverAHeapOnOneSpotStayApart) {
    Step();
    int shown = 0, covering = 0, close = 0;
    std::vector<Object*> targets;
    for (int hit = 0; hit < 5; ++hit) {
        targets.push_back(&Spawn("<Object/>"));
        m_Effector->ShowEnemyDamage(Vec3(-4 + 0.02f * static_cast<float>(hit), 1, 0), 100 + hit, DamageState::None,
                                    targets.back());
        for (int frame = 0; frame < 3; ++frame) {
            Step();
            const std::vector<Rect> boxes = TextBoxes();
            shown = std::max(shown, static_cast<int>(boxes.size()));
            for (size_t i = 0; i < boxes.size(); ++i)
                for (size_t j = i + 1; j < boxes.size(); ++j) {
                    covering += Covers(boxes[i], boxes[j]);
                    const Vec2 room(boxes[i].size.y / 3);
                    close += Covers({boxes[i].min - room, boxes[i].size + 2.f * room}, boxes[j]);
                }
        }
    }
    EXPECT_EQ(shown, 5);
    EXPECT_EQ(covering, 0);
    EXPECT_EQ(close, 0);
}

// The same crowd struck by special hits and misses: the mark beside a number, or a miss's mark alone, covers no other
// number's text or mark either.
TEST_F(DamageNumberTest, TheMarksOfSpecialHitsOverACrowdCoverNoOtherNumber) {
    Step();
    std::vector<Object*> targets;
    for (int i = 0; i < 4; ++i) targets.push_back(&Spawn("<Object/>"));
    int shown = 0, covering = 0;
    for (int frame = 0; frame < 150; ++frame) {
        if (const int hit = frame / 3; frame % 3 == 0 && hit < 8) {
            const auto target = static_cast<size_t>(hit % 4);
            const DamageState state = hit % 3 == 2 ? DamageState::Miss : DamageState::Critical;
            m_Effector->ShowEnemyDamage(Vec3(-4 + 0.35f * static_cast<float>(target), 1, 0),
                                        state == DamageState::Miss ? 0 : 100 + hit, state, targets[target]);
        }
        Step();
        const std::vector<Rect> boxes = NumberBoxes();
        shown = std::max(shown, static_cast<int>(boxes.size()));
        for (size_t i = 0; i < boxes.size(); ++i)
            for (size_t j = i + 1; j < boxes.size(); ++j) covering += Covers(boxes[i], boxes[j]);
    }
    EXPECT_EQ(shown, 4);
    EXPECT_EQ(covering, 0);
}

TEST_F(DamageNumberTest, TheTwentyFirstNumberInASecondTakesTheFirstAgainFromItsStart) {
    Step();
    const Vec3 spot(-4, 1, 0);
    m_Effector->ShowPlayerDamage(spot, 1);
    Step(10);
    const Label* first = ShownLabels().at(0);
    for (int i = 1; i < PlayEffector::CountDamageEffectPool; ++i) m_Effector->ShowPlayerDamage(spot, 67);
    Step(10);
    const float risen = first->GetObject().Parent()->Position().y;
    ASSERT_EQ(std::ssize(ShownLabels()), PlayEffector::CountDamageEffectPool);
    m_Effector->ShowEnemyDamage(spot, 5);
    Step();
    EXPECT_EQ(std::ssize(ShownLabels()), PlayEffector::CountDamageEffectPool);
    EXPECT_EQ(first->Text(), "5");
    EXPECT_LT(first->GetObject().Parent()->Position().y, risen - 0.2f);
}

TEST_F(DamageNumberTest, HitsOnATargetAddUpInOneNumberAndOneBurstForAMoment) {
    Step();
    Object& first = Spawn("<Object/>");
    Object& second = Spawn("<Object/>");
    const Vec3 spot(0, 1, 0);
    m_Effector->ShowEnemyDamage(spot, 5, DamageState::None, &first);
    Step(6);
    const float risen = ShownLabels().at(0)->GetObject().Parent()->Position().y;
    m_Effector->ShowEnemyDamage(spot, 7, DamageState::Critical, &first);
    m_Effector->ShowEnemyDamage(spot + Vec3(0.2f, 0, 0), 3, DamageState::None, &first);
    m_Effector->ShowEnemyDamage(spot, 4, DamageState::None, &second);
    m_Effector->ShowPlayerDamage(spot, 9, DamageState::None, &first);
    m_Effector->ShowCure(spot, 6, &first);
    m_Effector->ShowCure(spot, 2, &first);
    Step();
    // Of another kind a number is a number of its own.
    EXPECT_EQ(ShownValues(), (std::multiset<std::string>{"15", "4", "9", "8"}));
    EXPECT_EQ(ShownMarks(), 1);
    EXPECT_EQ(PlayingBursts(), 2 + 1);

    // The sum goes on rising from where its first hit began it, and is gone when that one's second is over.
    const Label* sum = nullptr;
    for (const Label* label : ShownLabels())
        if (label->Text() == "15") sum = label;
    ASSERT_TRUE(sum);
    EXPECT_GT(sum->GetObject().Parent()->Position().y, risen);
    Step(20);
    // A hit once the moment is past begins a number of its own over the target.
    m_Effector->ShowEnemyDamage(spot, 2, DamageState::None, &first);
    Step();
    EXPECT_EQ(sum->Text(), "15");
    EXPECT_EQ(ShownValues(), (std::multiset<std::string>{"15", "4", "9", "8", "2"}));
    Step(static_cast<int>(DamageEffect::TimeEffect / FrameTime) - 20);
    EXPECT_EQ(ShownValues(), (std::multiset<std::string>{"2"}));
    Step(30);
    EXPECT_TRUE(ShownLabels().empty());

    // Once it is gone, a hit shows a number of its own.
    m_Effector->ShowEnemyDamage(spot, 5, DamageState::None, &first);
    m_Effector->ShowEnemyDamage(spot, 1, DamageState::Death, &first);
    Step();
    EXPECT_EQ(ShownValues(), (std::multiset<std::string>{"(hidden)"}));
    EXPECT_EQ(ShownMarks(), 1);
}

// A boss under the blows of a heap for three seconds: its numbers are the blows of a moment each, none lives past its
// second, and none grows into a total of the whole fight.
TEST_F(DamageNumberTest, AHailOnOneTargetShowsNumbersOfAMomentAndNoRunningTotal) {
    Step();
    Object& boss = Spawn("<Object/>");
    const int hitsInAMoment = static_cast<int>(PlayEffector::SumFor / FrameTime) / 3 + 1;
    std::map<const Label*, std::pair<std::string, int>> seen;
    int most = 0, longest = 0;
    for (int frame = 0; frame < 180; ++frame) {
        if (frame % 3 == 0) m_Effector->ShowEnemyDamage(Vec3(-4, 1, 0), 10, DamageState::None, &boss);
        Step();
        for (const Label* label : ShownLabels()) {
            auto& [text, since] = seen[label];
            // A copy that shows a smaller value than before has begun again.
            if (text.empty() || std::stoi(label->Text()) < std::stoi(text)) since = frame;
            text = label->Text();
            most = std::max(most, std::stoi(text));
            longest = std::max(longest, frame - since);
        }
        for (auto& [label, shown] : seen)
            if (!label->GetObject().IsActiveInHierarchy()) shown.first.clear();
    }
    EXPECT_LE(most, 10 * hitsInAMoment);
    EXPECT_LE(longest, static_cast<int>(DamageEffect::TimeEffect / FrameTime) + 1);
    EXPECT_TRUE(PoolShortfalls().empty());
}

// A miss adds nothing, so the mark of a miss never stands beside damage that was dealt: it shows only while every hit
// summed was missed, and gives way to the state of any hit that struck.
TEST_F(DamageNumberTest, AMissGivesWayToAHitOnTheSameTarget) {
    Step();
    struct Case {
        std::vector<std::pair<int, DamageState>> hits;
        std::multiset<std::string> values;
        int marks;
    };
    const std::vector<Case> cases{
        {{{0, DamageState::Miss}, {12, DamageState::None}}, {"12"}, 0},
        {{{12, DamageState::None}, {0, DamageState::Miss}}, {"12"}, 0},
        {{{9, DamageState::Critical}, {0, DamageState::Miss}}, {"9"}, 1},
        {{{0, DamageState::Miss}, {0, DamageState::Miss}}, {"(hidden)"}, 1},
    };
    for (const Case& each : cases) {
        Object& target = Spawn("<Object/>");
        for (const auto& [damage, state] : each.hits)
            m_Effector->ShowEnemyDamage(Vec3(0, 1, 0), damage, state, &target);
        Step();
        EXPECT_EQ(ShownValues(), each.values);
        EXPECT_EQ(ShownMarks(), each.marks);
        Step(static_cast<int>(DamageEffect::TimeEffect / FrameTime) + 10);
        ASSERT_TRUE(ShownLabels().empty());
    }
}

// The busiest battle has many more hits in a second than a pool has copies, but seldom more targets under fire.
TEST_F(DamageNumberTest, AHailOfHitsOnAsManyTargetsAsThePoolHoldsNeedsNoMore) {
    Step();
    std::vector<Object*> targets;
    for (int i = 0; i < PlayEffector::CountDamageEffectPool; ++i) targets.push_back(&Spawn("<Object/>"));
    for (int frame = 0; frame < 120; ++frame) {
        for (int i = frame % 3; i < std::ssize(targets); i += 3)
            m_Effector->ShowEnemyDamage(Vec3(static_cast<float>(i), 0, 0), 10, DamageState::None, targets[i]);
        Step();
    }
    // Each target under fire keeps a number over it, as it is hit again within a few frames of its last one going.
    std::set<const Object*> shownOver;
    for (int frame = 120; frame < 124; ++frame) {
        for (int i = frame % 3; i < std::ssize(targets); i += 3)
            m_Effector->ShowEnemyDamage(Vec3(static_cast<float>(i), 0, 0), 10, DamageState::None, targets[i]);
        Step();
        for (const DamageEffect* number : m_Effector->GetObject().GetAllInChildren<DamageEffect>())
            if (number->IsShowing()) shownOver.insert(m_Effector->TargetOf(*number));
    }
    EXPECT_TRUE(PoolShortfalls().empty());
    EXPECT_EQ(std::ssize(shownOver), PlayEffector::CountDamageEffectPool);
    EXPECT_EQ(PlayingBursts(), PlayEffector::CountHitEffectPool);
}

// Numbers over fighters at the sides of the field, on a usual and on a tall screen: the hero's cure at its post and
// hits on a boss where the enemies come in. Each text stays within the screen's sides as it rises, bent as the
// picture is, and no further in than it takes.
struct NumberAtTheEdgeTest : RenderTest {
    // The extent across the screen, in pixels, of a box of the object's own plane.
    static std::pair<float, float> Across(const Object& object, const Rect& box) {
        const Camera& camera = *Camera::Main();
        const IPictureBend* bend = camera.GetObject().Get<IPictureBend>();
        float low = 1e9f, high = -1e9f;
        for (const Vec2& corner : {box.min, Vec2(box.Max().x, box.min.y), Vec2(box.min.x, box.Max().y), box.Max()}) {
            const Vec3 viewport = camera.WorldToViewport(object.TransformPoint(Vec3(corner, 0)));
            const float x = (bend ? bend->BendViewportPoint(viewport).x : viewport.x) * Screen::Size().x;
            low = std::min(low, x);
            high = std::max(high, x);
        }
        return {low, high};
    }
    static std::pair<float, float> Across(const Label& label) {
        const Vec2 half = label.PreferredSize() * 0.5f;
        return Across(label.GetObject(), {-half, 2.f * half});
    }
    // The field's cameras and its in-play effects, anew, on a screen of that size.
    PlayEffector& FieldAt(const Vec2i& size) {
        Restart();
        AttachDisplay(size);
        Spawn(R"(<Object use="Stage/Cameras"/>)");
        GameMaster::ResetCamera();
        auto& effector = *Spawn(R"(<Object use="Prefabs/Effects/PlayEffector"/>)").Get<PlayEffector>();
        Step();
        return effector;
    }
    // The mark of a special hit that shows beside a number, if any.
    static const SpriteRenderer* ShownMark(const PlayEffector& effector) {
        for (const SpriteRenderer* mark : effector.GetObject().GetAllInChildren<SpriteRenderer>())
            if (mark->GetObject().IsActiveInHierarchy() && mark->IsEnabled() && mark->GetSprite()) return mark;
        return nullptr;
    }
};

TEST_F(NumberAtTheEdgeTest, NumbersAtTheSidesOfTheFieldAreNudgedIntoTheScreen) {
    for (const Vec2i& size : {Vec2i(720, 1280), Vec2i(720, 1680)}) {
        PlayEffector& effector = FieldAt(size);
        const std::vector<std::pair<Vec3, int>> hits{
            {{-5.6f, 0.9f, 0.5f}, 12345}, {{-5.3f, 0.9f, 0.5f}, 250}, {{7.0f, 1.2f, 0.6f}, 98765}, {{1, 1, 0.6f}, 7}};
        for (const auto& [spot, value] : hits) {
            effector.ShowCure(spot, value);
            float least = 1e9f, most = -1e9f;
            for (int frame = 0; frame < 50; frame += 5) {
                Step(5);
                const std::vector<Label*> labels = effector.GetObject().GetAllInChildren<Label>();
                const auto shown = std::ranges::find_if(labels, [&](const Label* label) {
                    return label->GetObject().IsActiveInHierarchy() && label->Text() == std::to_string(value);
                });
                ASSERT_NE(shown, labels.end()) << value;
                const auto [low, high] = Across(**shown);
                const float width = static_cast<float>(size.x);
                EXPECT_GE(low, 0) << size.y << " " << value;
                EXPECT_LE(high, width) << size.y << " " << value;
                least = std::min(least, low);
                most = std::max(most, high);
            }
            // The long ones at the sides come near them, and go in no further than it takes.
            if (value == 12345) {
                EXPECT_LT(least, 0.03f * static_cast<float>(size.x)) << size.y;
            }
            if (value == 98765) {
                EXPECT_GT(most, 0.97f * static_cast<float>(size.x)) << size.y;
            }
            Step(30);
        }
    }
}

// The camera moves while numbers show, as it does when a boss's fight gives back the room it was framed with: a
// number that began at a side of the field stays within it for the rest of its rise rather than drift past it.
TEST_F(NumberAtTheEdgeTest, NumbersAtASideStayOnTheScreenWhileTheCameraMoves) {
    for (const Vec2i& size : {Vec2i(720, 1280), Vec2i(720, 1680)}) {
        PlayEffector& effector = FieldAt(size);
        Object* rig = &Camera::Main()->GetObject();
        while (rig->Parent()) rig = rig->Parent();
        const Vec3 pose = rig->Position();
        const float width = static_cast<float>(size.x);
        for (const auto& [spot, shift] :
             {std::pair(Vec3(6.8f, 1.2f, 0.6f), -1.5f), std::pair(Vec3(-5.6f, 0.9f, 0.5f), 1.5f)}) {
            rig->SetPosition(pose);
            Step();
            effector.ShowEnemyDamage(spot, 98765);
            Step(5);
            rig->SetPosition(pose + Vec3(shift, 0, 0));
            for (int frame = 5; frame < 55; frame += 5) {
                Step(5);
                const std::vector<Label*> labels = effector.GetObject().GetAllInChildren<Label>();
                const auto shown = std::ranges::find_if(labels, [](const Label* label) {
                    return label->GetObject().IsActiveInHierarchy() && label->GetColor().a >= 0.1f;
                });
                if (shown == labels.end()) break;
                const auto [low, high] = Across(**shown);
                EXPECT_GE(low, 0) << size.y << " " << spot.x << " " << frame;
                EXPECT_LE(high, width) << size.y << " " << spot.x << " " << frame;
            }
            Step(30);
        }
    }
}

// A special hit's mark stands beside its number, and a miss or a fall shows the mark alone: the mark too stays within
// the screen's sides as it rises, at the hero's post and where the enemies come in.
TEST_F(NumberAtTheEdgeTest, TheMarkOfASpecialHitStaysOnTheScreenBesideItsNumber) {
    for (const Vec2i& size : {Vec2i(720, 1280), Vec2i(720, 1680)}) {
        PlayEffector& effector = FieldAt(size);
        const float width = static_cast<float>(size.x);
        for (const Vec3& spot : {Vec3(-5.6f, 0.9f, 0.5f), Vec3(7.4f, 1.2f, 0.6f)}) {
            for (const DamageState state : {DamageState::Critical, DamageState::Miss, DamageState::Death}) {
                effector.ShowEnemyDamage(spot, state == DamageState::Miss ? 0 : 4321, state);
                for (int frame = 0; frame < 50; frame += 5) {
                    Step(5);
                    const SpriteRenderer* mark = ShownMark(effector);
                    ASSERT_NE(mark, nullptr) << size.y << " " << static_cast<int>(state);
                    const Vec2 markSize = mark->Size();
                    const auto [low, high] =
                        Across(mark->GetObject(), {-mark->GetSprite()->pivot * markSize, markSize});
                    EXPECT_GE(low, 0) << size.y << " " << spot.x << " " << static_cast<int>(state);
                    EXPECT_LE(high, width) << size.y << " " << spot.x << " " << static_cast<int>(state);
                }
                Step(30);
            }
        }
    }
}

}  // namespace
}  // namespace loam

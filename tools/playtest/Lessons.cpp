#include "Lessons.h"

#include <optional>

#include <fmt/core.h>

#include "Nodes.h"
#include "engine/core/EnumNames.h"
#include "engine/scene/Scenes.h"
#include "engine/text/Label.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/ScrollView.h"
#include "framework/ui/UIBasePopup.h"
#include "framework/ui/UIButton.h"
#include "framework/ui/UIView.h"
#include "screens/events/TutorialHost.h"
#include "screens/play/SkillSelectPopup.h"
#include "screens/play/TutorialMaskPanel.h"

namespace loam::playtest {
namespace {

// A fingertip may touch what it points at.
constexpr float Touch = 2;

struct Part {
    std::string name;
    Rect rect;
};

bool Overlap(const Rect& a, const Rect& b) {
    const Vec2 low = glm::max(a.min, b.min), high = glm::min(a.Max(), b.Max());
    return high.x - low.x > Touch && high.y - low.y > Touch;
}

bool Contains(const Rect& outer, const Rect& inner) {
    return glm::all(glm::lessThanEqual(outer.min, inner.min)) && glm::all(glm::lessThanEqual(inner.Max(), outer.Max()));
}

std::string Describe(const Rect& rect) {
    return fmt::format("{:.0f},{:.0f} {:.0f}x{:.0f}", rect.min.x, rect.min.y, rect.size.x, rect.size.y);
}

// What the last search of the scenes found, kept while the same scenes stay loaded.
struct Found {
    std::vector<Handle<Object>> scenes;
    Handle<TutorialHost> host;
    Handle<TutorialMaskPanel> mask;
};

template <class T>
T* Search(const std::vector<Object*>& scenes) {
    for (const Object* scene : scenes)
        if (T* found = scene->GetInChildren<T>()) return found;
    return nullptr;
}

const Found& FindParts() {
    static Found found;
    const std::vector<Object*> scenes = Scenes::All();
    const bool isSame = std::ranges::equal(
        scenes, found.scenes, [](const Object* scene, const Handle<Object>& kept) { return scene == kept; });
    if (!isSame) {
        found = {{scenes.begin(), scenes.end()}, Search<TutorialHost>(scenes), Search<TutorialMaskPanel>(scenes)};
    }
    return found;
}

// The counters of what the player owns, which the hand must leave readable.
constexpr std::string_view Counters[] = {"pnlGold", "pnlGem", "pnlExp", "pnlChest", "pnlGimmick", "pnlCharaSpace"};

// What a counter draws: its own box, and its pictures and words, such as a coin that stands out of its left end.
Rect CounterRect(const Object& counter) {
    Rect rect = ScreenRect(counter);
    for (const Object* node : counter.Tree()) {
        if (node == &counter || !(node->Get<Image>() || node->Get<Label>()) || !IsShown(*node)) continue;
        const Rect part = ScreenRect(*node);
        const Vec2 low = glm::min(rect.min, part.min);
        rect = {low, glm::max(rect.Max(), part.Max()) - low};
    }
    return rect;
}

bool IsControl(const Object& node) {
    return node.Get<PressHandler>() && !node.Get<ScrollView>();
}

const Object* ControlOf(const Object& node) {
    for (const Object* each = &node; each; each = each->Parent())
        if (IsControl(*each)) return each;
    return nullptr;
}

// Where the label's letters stand on the screen, in pixels.
Rect TextScreenRect(const Object& node, const Label& label) {
    const auto* canvas = node.GetInParents<Canvas>();
    const Rect rect = label.TextRect();
    const Vec2 a = canvas->WorldToScreen(node.TransformPoint(Vec3(rect.min, 0)));
    const Vec2 b = canvas->WorldToScreen(node.TransformPoint(Vec3(rect.Max(), 0)));
    return {glm::min(a, b), glm::abs(b - a)};
}

// Whether the control is what is seen at the node's middle, the tutorial's own parts left out. A place that takes taps
// but draws nothing, such as the catcher of taps around a balloon, hides nothing.
bool IsOnTop(const Object& node, const Object& control, const Object& host) {
    const std::vector<Object*> hits = Pointers::HitsAt(ScreenCenter(node));
    const auto top = std::ranges::find_if(hits, [&](const Object* hit) {
        return !hit->IsWithin(host) && (hit->Get<Image>() || hit->Get<Label>() || hit->IsWithin(control));
    });
    return top != hits.end() && (*top)->IsWithin(control);
}

// The first caption of another control than the asked one that the rectangle lies over. A control counts only where
// it is on top, so that what a popup draws over is left out, and so are the tutorial's own parts.
std::optional<Part> CoveredCaption(const Rect& cover, const Object* asked, const Object& host) {
    for (const Object* scene : FindParts().scenes) {
        for (const Object* node : scene->Tree()) {
            const auto* label = node->Get<Label>();
            if (!label || label->Text().empty() || node->IsWithin(host) || !node->GetInParents<Canvas>() ||
                !Overlap(cover, TextScreenRect(*node, *label)) || !IsShown(*node))
                continue;
            const Object* control = ControlOf(*node);
            if (!control || control == asked || (asked && asked->IsWithin(*control))) continue;
            if (IsOnTop(*node, *control, host)) return Part{node->Path(), TextScreenRect(*node, *label)};
        }
    }
    return std::nullopt;
}

// The first control named as the asked one, a stage of a route or a cell of a list beside it, that the rectangle lies
// over where that control is on top and takes taps: a player could take it for the one that the lesson asks for.
std::optional<Part> CoveredTwin(const Rect& cover, const Object& asked, const Object& host) {
    for (const Object* scene : FindParts().scenes) {
        for (const Object* node : scene->Tree()) {
            const auto* button = node->Get<UIButton>();
            if (node == &asked || node->Name() != asked.Name() || !IsControl(*node) || !IsShown(*node) ||
                (button && !button->IsInteractable()) || !Overlap(cover, ScreenRect(*node)))
                continue;
            if (IsOnTop(*node, *node, host)) return Part{node->Path(), ScreenRect(*node)};
        }
    }
    return std::nullopt;
}

// The first control other than the asked one, its parts and what holds it, whose icon or body the hand lies over where
// that control is on top. A control that takes in the whole hand is the background that the hand lies on, and a button
// that has just been tapped swells for a moment as it answers.
std::optional<Part> CoveredControl(const Rect& hand, const Object& asked, const Object& host) {
    for (const Object* scene : FindParts().scenes) {
        for (const Object* node : scene->Tree()) {
            if (node == &asked || !IsControl(*node) || node->IsWithin(host) || node->IsWithin(asked) ||
                asked.IsWithin(*node) || !node->GetInParents<Canvas>() || !IsShown(*node))
                continue;
            if (const auto* button = node->Get<UIButton>(); button && button->IsBlinking()) continue;
            const Rect rect = ScreenRect(*node);
            if (!Overlap(hand, rect) || Contains(rect, hand)) continue;
            const Vec2 low = glm::max(hand.min, rect.min), high = glm::min(hand.Max(), rect.Max());
            const std::vector<Object*> hits = Pointers::HitsAt((low + high) * 0.5f);
            const auto top = std::ranges::find_if(hits, [&](const Object* hit) {
                return !hit->IsWithin(host) && (hit->Get<Image>() || hit->Get<Label>() || hit->IsWithin(*node));
            });
            if (top != hits.end() && (*top)->IsWithin(*node) && !(*top)->IsWithin(asked))
                return Part{node->Path(), rect};
        }
    }
    return std::nullopt;
}

// The first label with words of the popup that holds the asked control, its own and the target's left out, whose
// letters the hand lies over: the hint of a popup, such as what to choose in it, is what the player reads while the
// hand points there.
std::optional<Part> CoveredWords(const Rect& hand, const Object& asked, const Object* target, const Object& host) {
    const auto* view = asked.GetInParents<UIView>();
    if (!view || !dynamic_cast<const UIBasePopup*>(view)) return std::nullopt;
    for (const Object* node : view->GetObject().Tree()) {
        const auto* label = node->Get<Label>();
        if (!label || label->Text().find_first_not_of(" \n") == std::string::npos || node->IsWithin(host) ||
            node->IsWithin(asked) || (target && node->IsWithin(*target)) || node->GetInParents<UIView>() != view ||
            !IsShown(*node))
            continue;
        // What a list's viewport clips away is not seen.
        Rect text = TextScreenRect(*node, *label);
        for (const Object* above = node->Parent(); above; above = above->Parent())
            if (above->Get<ClipArea>()) {
                const Rect clip = ScreenRect(*above);
                const Vec2 low = glm::max(text.min, clip.min), high = glm::max(low, glm::min(text.Max(), clip.Max()));
                text = {low, high - low};
            }
        if (Overlap(hand, text)) return Part{node->Path(), text};
    }
    return std::nullopt;
}

// The talk window with what stands out of its box: the name plate.
Rect TalkWindowRect(const Object& window) {
    Rect rect = ScreenRect(window);
    if (const Object* plate = window.Find("pnlName"); plate && IsShown(*plate)) {
        const Rect other = ScreenRect(*plate);
        const Vec2 low = glm::min(rect.min, other.min);
        rect = {low, glm::max(rect.Max(), other.Max()) - low};
    }
    return rect;
}

// Where the talk window last stood whole, and when it went, on the unscaled clock, with the presses made by then: the
// hand that a lesson shows once its talk has gone points at what the talk asked for, which the talk must have left in
// sight.
struct LastTalk {
    Handle<TutorialHost> host;
    Rect rect{};
    bool wasShown = false, wasLesson = false;
    double goneAt = -1;
    std::uint64_t presses = 0;
    bool wasHandShown = false;
};

LastTalk& TalkSeen() {
    static LastTalk last;
    return last;
}

std::string Fault(const TutorialHost& host, std::string_view cover, const Rect& coverRect, std::string_view part,
                  const Rect& partRect, std::string_view what) {
    const TutorialManager& tutorial = TutorialManager::Instance();
    return fmt::format("after the lesson {}, with {} to come, {} at {} covers {} at {}, {}",
                       EnumName(host.LastLesson()), EnumName(tutorial.GetSuggestStep()), cover, Describe(coverRect),
                       part, Describe(partRect), what);
}

}  // namespace

Rect HandSweep(const TutorialPointer& pointer) {
    const Object* hand = pointer.Hand();
    if (!hand) return {};
    const auto* canvas = hand->GetInParents<Canvas>();
    const Rect sweep = pointer.HandSweep();
    if (!canvas || sweep.size.x <= 0) return ScreenRect(*hand);
    const Vec2 a = canvas->WorldToScreen(Vec3(sweep.min, 0)), b = canvas->WorldToScreen(Vec3(sweep.Max(), 0));
    return {glm::min(a, b), glm::abs(b - a)};
}

std::string LessonCover() {
    const Found& found = FindParts();
    if (!found.host) return "";
    const TutorialHost& host = *found.host;

    std::vector<Part> asked, covers;
    const TutorialPointer& pointer = host.Pointer();
    const Object* hand = pointer.Hand();
    const EventTalkPopup& talk = host.TalkPopup();
    const Object* window = talk.GetObject().Find("rtPanel");
    const bool isTalkShown = IsShown(talk.GetObject()) && talk.IsVisible() && window && IsShown(*window);
    LastTalk& last = TalkSeen();
    if (last.host.Get() != &host) {
        last = {};
        last.host = found.host;
    }
    const bool isHandShown = IsShown(pointer.GetObject()) && hand && IsShown(*hand);
    const bool isHandNew = isHandShown && !last.wasHandShown;
    last.wasHandShown = isHandShown;
    if (isTalkShown && !talk.IsFadeInNow() && !talk.IsFadeOutNow()) {
        last.rect = TalkWindowRect(*window);
        last.wasLesson = host.IsRunning();
    }
    if (last.wasShown && !isTalkShown) {
        last.goneAt = Time::UnscaledNow();
        last.presses = Pointers::PressCount();
    }
    last.wasShown = isTalkShown;
    // The hand that comes as a lesson's talk goes, before the player has done anything more, is the lesson's own: the
    // control that it asks for stood in sight while the talk told of it.
    constexpr double SoonAfterTalk = 0.25;
    const Object* followed = host.PointedControl();
    if (isHandNew && followed && IsShown(*followed) && !isTalkShown && last.wasLesson && last.goneAt >= 0 &&
        Time::UnscaledNow() - last.goneAt < SoonAfterTalk && Pointers::PressCount() == last.presses &&
        Overlap(last.rect, ScreenRect(*followed)))
        return Fault(host, "the talk window", last.rect, followed->Name(), ScreenRect(*followed),
                     "which the hand that follows the talk asks for");
    if (isHandShown) {
        covers.push_back({"the hand", HandSweep(pointer)});
        const Object* ring = pointer.GetObject().Find("ring");
        const Object* control = host.PointedControl();
        // A cell that is no control itself, such as a guard's panel round the button that it is dragged by, is asked
        // for through the control that it holds.
        if (const Object* target = pointer.Target(); target && !control) {
            for (const Object* node : target->Tree())
                if (IsControl(*node)) {
                    control = node;
                    break;
                }
        }
        // What lies all around the hand is the background of a popup that has come over the control. A button that
        // wobbles has been tapped, and swells for a moment under the hand as it answers: only that it is under the
        // hand is let pass then.
        const auto* button = control ? control->Get<UIButton>() : nullptr;
        if (control && IsShown(*control) && !Contains(ScreenRect(*control), ScreenRect(*hand))) {
            if (!(button && button->IsBlinking())) asked.push_back({control->Name(), ScreenRect(*control)});
            std::vector<Part> marks = {covers.front()};
            if (ring && IsShown(*ring)) marks.push_back({"the ring", ScreenRect(*ring)});
            for (const Part& mark : marks) {
                for (const Object* scene : FindParts().scenes)
                    for (const Object* node : scene->Tree())
                        if (std::ranges::find(Counters, node->Name()) != std::end(Counters) && IsShown(*node) &&
                            Overlap(mark.rect, CounterRect(*node)))
                            return Fault(host, mark.name, mark.rect, node->Name(), CounterRect(*node), "a counter");
                if (const auto caption = CoveredCaption(mark.rect, control, host.GetObject()))
                    return Fault(host, mark.name, mark.rect, caption->name, caption->rect,
                                 "a caption of another control");
                if (const auto other = CoveredControl(covers.front().rect, *control, host.GetObject());
                    other && &mark == &marks.front())
                    return Fault(host, mark.name, mark.rect, other->name, other->rect, "another control");
                if (const auto twin = CoveredTwin(mark.rect, *control, host.GetObject()))
                    return Fault(host, mark.name, mark.rect, twin->name, twin->rect,
                                 "a control like the one it asks for");
            }
            if (const auto words = CoveredWords(covers.front().rect, *control, pointer.Target(), host.GetObject()))
                return Fault(host, covers.front().name, covers.front().rect, words->name, words->rect,
                             "words of the view that it points into");
        }
    }
    // A hand that waits unseen for the talk to go points at what the talk asks for, which the talk leaves in sight.
    if (const Object* control = host.PointedControl();
        !isHandShown && isTalkShown && control && IsShown(*control) && pointer.GetObject().IsActiveInHierarchy())
        asked.push_back({control->Name(), ScreenRect(*control)});
    // The hand never lies over the talk, whose words it would hide, whatever the lesson asks for.
    if (isTalkShown && !covers.empty() && Overlap(covers.front().rect, TalkWindowRect(*window)))
        return Fault(host, covers.front().name, covers.front().rect, "the talk window", TalkWindowRect(*window),
                     "whose words it hides");
    // The offered skills are what the player must read and choose from: no talk lies over a card, whichever lesson it
    // tells, and only the lesson on the choice talks while it is open at all.
    if (isTalkShown && host.LastLesson() != TutorialStep::Play_Skill) {
        for (const Object* scene : found.scenes)
            for (const Object* node : scene->Tree())
                if (const auto* popup = node->Get<SkillSelectPopup>(); popup && popup->IsVisible() && IsShown(*node))
                    return Fault(host, "the talk window", TalkWindowRect(*window), node->Name(), ScreenRect(*node),
                                 "a choice of skills that another lesson talks over");
    }
    if (isTalkShown) {
        std::vector<Part> talkParts = {{"the talk window", TalkWindowRect(*window)}};
        if (const Object* picture = talk.GetObject().Find("pnlEventImage/icon"); picture && IsShown(*picture))
            talkParts.push_back({"the talk's picture", ScreenRect(*picture)});
        for (const Object* scene : found.scenes)
            for (const Object* node : scene->Tree())
                if (node->Get<SkillCardPanel>() && IsShown(*node))
                    for (const Part& talkPart : talkParts)
                        if (Overlap(talkPart.rect, ScreenRect(*node)))
                            return Fault(host, talkPart.name, talkPart.rect, node->Name(), ScreenRect(*node),
                                         "a skill on offer");
    }
    if (found.mask && IsShown(found.mask->GetObject())) {
        for (const char* cell : {"imgUnmask", "imgFrame"})
            if (const Object* node = found.mask->GetObject().Find(cell)) asked.push_back({cell, ScreenRect(*node)});
    }
    if (asked.empty()) return "";

    if (isTalkShown) {
        covers.push_back({"the talk window", TalkWindowRect(*window)});
        if (const Object* picture = talk.GetObject().Find("pnlEventImage/icon"); picture && IsShown(*picture))
            covers.push_back({"the talk's picture", ScreenRect(*picture)});
    }
    for (const Part& cover : covers)
        for (const Part& part : asked)
            if (Overlap(cover.rect, part.rect))
                return Fault(host, cover.name, cover.rect, part.name, part.rect, "which it asks for");
    return "";
}

}  // namespace loam::playtest

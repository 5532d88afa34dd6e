/*
 * Plays tutorial steps over a view and keeps the hand on one entry of a recycled list. Watch hooks
 * Follow to the list's binding and scrolling; Point chooses the entry; Follow then acts when the
 * entry's cell changes or goes out of view. The hand itself belongs to TutorialManager, which this
 * code tells to hide it.
 */
#include "screens/common/Lesson.h"

#include "engine/ui/ScrollView.h"
#include "framework/ui/UIView.h"

namespace loam {

bool PlayLesson(UIView& view, TutorialStep step, Action onDone) {
    if (!TutorialManagerExtension::CanDone(step)) return false;
    TutorialManager::Instance().ShowTutorial(&view, step, Bind(view, [step, onDone = std::move(onDone)] {
        // Marked first, so that a lesson started from onDone finds this step already done.
        TutorialManagerExtension::Done(step);
        if (onDone) onDone();
    }));
    return true;
}

void PlayPointedLesson(UIView& view, TutorialStep step, Action onDone) {
    // A lesson that cannot start leaves the hand where it is.
    if (TutorialManagerExtension::CanDone(step)) TutorialManager::Instance().HidePointer();
    PlayLesson(view, step, std::move(onDone));
}

void EntryPointer::Watch(const Tracked& owner, RecycledGrid& list) {
    m_List = &list;
    list.onBound.Add(owner, [this] { Follow(); });
    if (auto* view = list.GetObject().GetInParents<ScrollView>()) view->onScrolled.Add(owner, [this] { Follow(); });
}

void EntryPointer::Point(int index, Place place) {
    m_Index = index;
    m_Place = std::move(place);
    // Laid out anew, or hidden when the entry is out of sight.
    m_Cell = nullptr;
    // Together with the null cell this gets past the early return in Follow: a cell in view
    // differs from null and is placed, and a missing one differs from "shown" and hides the hand.
    m_IsShown = true;
    Follow();
}

void EntryPointer::Forget() {
    m_Index = -1;
    m_Place = {};
    m_Cell = nullptr;
}

Rect EntryPointer::RoomAbove(const Object& cell) const {
    const Object* view = m_List ? m_List->GetObject().Parent() : nullptr;
    if (!view) return {};
    const float viewTop = view->TransformPoint(Vec3(0, view->LocalRect().Max().y, 0)).y;
    // The height of the cell's top above its own position. With 40 here and the view's top at 300,
    // the room begins at 260, where a cell flush with that top would have its position.
    const float cellTop = cell.TransformPoint(Vec3(0, cell.LocalRect().Max().y, 0)).y - cell.Position().y;
    // Unbounded across and upward: the hand is only kept from coming down into the list.
    constexpr float Far = 1e6f;
    return {{-Far, viewTop - cellTop}, {2 * Far, Far}};
}

void EntryPointer::Follow() {
    if (m_Index < 0 || !m_List) return;
    Object* cell = m_List->CellInView(m_Index);
    if (cell == m_Cell.Get() && (cell != nullptr) == m_IsShown) return;
    m_Cell = cell;
    m_IsShown = cell != nullptr;
    if (cell)
        m_Place(*cell);
    else
        TutorialManager::Instance().HidePointer();
}

}  // namespace loam

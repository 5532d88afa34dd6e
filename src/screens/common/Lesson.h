// The usual way for a view to give a step of the tutorial.
#pragma once

#include <functional>

#include "engine/ui/RecycledGrid.h"
#include "gamestate/tutorial/TutorialManager.h"

namespace loam {

// When the step can be done: plays its script over the view, marks it done and calls `onDone`, unless the view has
// gone by then. False, and nothing happens, when it cannot.
bool PlayLesson(UIView& view, TutorialStep step, Action onDone = {});
// The same for the lesson that the hand has been leading to: the hand goes away when it starts.
void PlayPointedLesson(UIView& view, TutorialStep step, Action onDone = {});

// The hand on an entry of a long list, whose cells show other entries as it scrolls: it stands on whichever cell shows
// the entry, goes while the entry is not wholly in the list's view, so that neither it nor its ring lies over what
// stands round the list, and comes back with it.
class EntryPointer {
public:
    // Shows the hand on the cell.
    using Place = std::function<void(Object& cell)>;

    // Once, before pointing; the hand follows the list for as long as `owner` lives.
    void Watch(const Tracked& owner, RecycledGrid& list);
    void Point(int index, Place place);
    // Whether it is following an entry.
    bool IsPointing() const { return m_Index >= 0; }
    // Stops following, and leaves the hand as it is.
    void Forget();
    // The room, in the world, of a hand that points down at the cell from above the list's view, where it lies over
    // none of the entries: the hand of an entry further down stays at the view's top edge, over the entry's column.
    Rect RoomAbove(const Object& cell) const;

private:
    void Follow();

    RecycledGrid* m_List = nullptr;
    int m_Index = -1;
    Place m_Place;
    Handle<Object> m_Cell;
    bool m_IsShown = false;
};

}  // namespace loam

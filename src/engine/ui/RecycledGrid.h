// A long list in a vertical scroll view that keeps cells only for the rows in sight and a row on either side, so that
// building, laying out and drawing it cost the same for ten entries as for thousands. It sits beside the GridLayout of
// the view's content, which still places the cells: the rows above and below the window become the layout's padding,
// so the content keeps the height of the whole list and the scroll bar its meaning. The grid must not fix its rows.
//
// The cells are active children of the content, after everything else there, in the order of the entries that they
// show, so that the first cell in the tree shows the first entry in sight. Cells are made by the owner's callback and
// never destroyed here; a spare one is inactive. Which entry a cell shows changes as the list scrolls: a handler on a
// cell asks the cell what it shows when it runs, and keeps no index of its own.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Object.h"

namespace loam {

class RecycledGrid : public Component {
public:
    // Makes a new child of the content.
    using MakeCell = std::function<Object&()>;
    using BindCell = std::function<void(Object& cell, int index)>;

    // Before anything else. The content's layout must be a GridLayout.
    void Setup(MakeCell make, BindCell bind);
    bool IsSetUp() const { return m_IsSetUp; }
    int Count() const { return m_Count; }
    // Binds the cells in sight anew, those of the entries from `changedFrom` on also where they showed them already.
    // The scroll position stays, within the new length.
    void SetCount(int count, int changedFrom = 0);
    void Rebind() { SetCount(m_Count); }
    // The content's height for that many entries at its present width, padding included, as the layout will make it.
    float HeightFor(int count) const;

    // The cell that shows the entry, or null while the entry is out of sight.
    Object* CellOf(int index) const;
    // The entry that a cell shows, or -1.
    int IndexOf(const Object& cell) const;
    // The cells in sight, in the order of their entries.
    std::vector<Object*> Cells() const;
    // The cell is the caller's from now on, wherever it puts it; the grid makes another when it needs one.
    void Release(Object& cell);
    // A spare cell, inactive, which is the caller's from now on; null when there is none.
    Object* TakeSpare();
    // Takes a cell that the grid made, and that was released, back as a spare.
    void Adopt(Object& cell);
    // The cell of the entry while it lies wholly in the view, where the player sees all of it; null otherwise.
    Object* CellInView(int index) const;

    // Raised whenever the cells have been bound, once the entries they show may have changed.
    Event<> onBound;

private:
    struct Cell {
        Handle<Object> object;
        int index = -1;
    };
    struct Window {
        int first = 0, last = 0;
        bool operator==(const Window&) const = default;
    };

    void Follow();
    Window InSight() const;
    void Bind(Window window, int changedFrom);

    MakeCell m_Make;
    BindCell m_Bind;
    std::vector<Cell> m_Cells;
    int m_Count = 0;
    Window m_Window;
    Vec4 m_Padding{0};
    bool m_IsSetUp = false;
};

}  // namespace loam

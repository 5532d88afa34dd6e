/*
 * Measures the list with the window at its authored height, then takes off the height that the
 * viewport has left over, so that a fit never builds on the result of an earlier one.
 */
#include "framework/ui/ListWindow.h"

#include <algorithm>
#include <stdexcept>

#include "engine/ui/Layout.h"
#include "engine/ui/RecycledGrid.h"

namespace loam {

LOAM_REGISTER(ListWindow);

void ListWindow::Fit(int count) {
    Object& content = m_List->Content();
    const auto* grid = content.Get<RecycledGrid>();
    const auto* layout = content.Get<GridLayout>();
    const bool isColumn = !grid && content.Get<ColumnLayout>();
    if (!isColumn && (!grid || !layout))
        throw std::logic_error(content.Path() + " is neither a recycled grid nor a column, which a list window needs");
    ShowWhole();
    const bool isEmpty = std::ranges::none_of(content.Children(), &Object::IsActive, &std::unique_ptr<Object>::get);
    // Only active children count as entries of a column. In a grid with 4 entries to a row and
    // m_MinRows 2, a count of 3 still gets the height of 8.
    const float needed = isColumn ? (isEmpty ? std::max(content.Size().y, m_MinHeight) : content.Size().y)
                                  : grid->HeightFor(std::max(count, m_MinRows * layout->Shape(count).x));
    const float spare = m_List->Viewport().Size().y - needed;
    if (spare > 0) SetHeight(m_WholeHeight - spare);
}

void ListWindow::ShowWhole() {
    if (m_WholeHeight < 0) {
        m_WholeHeight = GetObject().Size().y;
        m_WholeY = GetObject().AnchoredPosition().y;
    }
    SetHeight(m_WholeHeight);
}

void ListWindow::SetHeight(float height) {
    Object& window = GetObject();
    window.SetSize({window.Size().x, height});
    // The centre moves up by its share of the lost height: with a pivot of 0.5, going from 900 to
    // 650 raises it by 125, which holds the top edge.
    window.SetAnchoredPosition(
        {window.AnchoredPosition().x, m_WholeY + (m_WholeHeight - height) * (1 - window.Pivot().y)});
    Layout::Rebuild(window);
}

}  // namespace loam

#include "engine/ui/RecycledGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"

namespace loam {

LOAM_REGISTER(RecycledGrid);

namespace {

// Rows bound beyond each edge of the view, so that a fling shows no gap before the next late tick.
constexpr int Margin = 1;

GridLayout& Grid(const Object& content) {
    auto* grid = content.Get<GridLayout>();
    if (!grid) throw std::logic_error(content.Path() + " has a recycled grid without a GridLayout");
    return *grid;
}

}  // namespace

void RecycledGrid::Setup(MakeCell make, BindCell bind) {
    m_Make = std::move(make);
    m_Bind = std::move(bind);
    if (std::exchange(m_IsSetUp, true)) return;
    m_Padding = Grid(GetObject()).Padding();
    if (auto* view = GetObject().GetInParents<ScrollView>()) view->onScrolled.Add(*this, [this] { Follow(); });
}

void RecycledGrid::SetCount(int count, int changedFrom) {
    m_Count = std::max(count, 0);
    Layout::Rebuild(GetObject());
    Bind(InSight(), changedFrom);
}

float RecycledGrid::HeightFor(int count) const {
    const GridLayout& grid = Grid(GetObject());
    const Vec4 padding = m_IsSetUp ? m_Padding : grid.Padding();
    const int columns = grid.Shape(count).x, rows = (std::max(count, 0) + columns - 1) / columns;
    const float cells =
        rows > 0 ? static_cast<float>(rows) * (grid.CellSize().y + grid.Spacing().y) - grid.Spacing().y : 0;
    return padding[1] + padding[3] + cells;
}

Object* RecycledGrid::CellOf(int index) const {
    for (const Cell& cell : m_Cells)
        if (cell.index == index && cell.object && index >= 0) return cell.object.Get();
    return nullptr;
}

int RecycledGrid::IndexOf(const Object& cell) const {
    for (const Cell& held : m_Cells)
        if (held.object.Get() == &cell) return held.index;
    return -1;
}

std::vector<Object*> RecycledGrid::Cells() const {
    std::vector<const Cell*> bound;
    for (const Cell& cell : m_Cells)
        if (cell.object && cell.index >= 0) bound.push_back(&cell);
    std::ranges::sort(bound, {}, &Cell::index);
    std::vector<Object*> cells;
    for (const Cell* cell : bound) cells.push_back(cell->object.Get());
    return cells;
}

void RecycledGrid::Release(Object& cell) {
    std::erase_if(m_Cells, [&](const Cell& held) { return held.object.Get() == &cell; });
}

Object* RecycledGrid::TakeSpare() {
    std::erase_if(m_Cells, [](const Cell& cell) { return !cell.object; });
    const auto spare = std::ranges::find(m_Cells, -1, &Cell::index);
    if (spare == m_Cells.end()) return nullptr;
    Object* cell = spare->object.Get();
    m_Cells.erase(spare);
    return cell;
}

void RecycledGrid::Adopt(Object& cell) {
    Release(cell);
    cell.SetActive(false);
    cell.SetParent(GetObject(), Keep::Local);
    m_Cells.push_back({&cell, -1});
}

Object* RecycledGrid::CellInView(int index) const {
    Object* cell = CellOf(index);
    if (!cell) return nullptr;
    // Reckoned from the scroll position as InSight does, since the layout places the cells only later in the frame.
    const Object& content = GetObject();
    const GridLayout& grid = Grid(content);
    const int row = index / grid.Shape(m_Count).x;
    const float top = content.LocalPosition().y + content.LocalRect().Max().y - m_Padding[1];
    const float rowTop = top - static_cast<float>(row) * (grid.CellSize().y + grid.Spacing().y);
    const Rect view = content.Parent() ? content.Parent()->LocalRect() : content.LocalRect();
    // A little leeway for a cell laid exactly on an edge of the view.
    constexpr float Leeway = 0.5f;
    return rowTop - grid.CellSize().y >= view.min.y - Leeway && rowTop <= view.Max().y + Leeway ? cell : nullptr;
}

void RecycledGrid::Follow() {
    if (!m_IsSetUp) return;
    if (const Window window = InSight(); window != m_Window) Bind(window, m_Count);
}

RecycledGrid::Window RecycledGrid::InSight() const {
    const Object& content = GetObject();
    const GridLayout& grid = Grid(content);
    const int columns = grid.Shape(m_Count).x, rows = (m_Count + columns - 1) / columns;
    const float pitch = std::max(grid.CellSize().y + grid.Spacing().y, 1.f);
    // Distances down from the first row to the view's upper and lower edges.
    const float top = content.LocalPosition().y + content.LocalRect().Max().y - m_Padding[1];
    const Rect view = content.Parent() ? content.Parent()->LocalRect() : content.LocalRect();
    if (rows == 0) return {};
    int first = std::clamp(static_cast<int>(std::floor((top - view.Max().y) / pitch)) - Margin, 0, rows - 1);
    int last = std::clamp(static_cast<int>(std::ceil((top - view.min.y) / pitch)) + Margin, first + 1, rows);
    // A short last row alone would be aligned as if it were the whole list.
    if (last - first < 2 && rows >= 2) last < rows ? ++last : --first;
    return {first * columns, std::min(m_Count, last * columns)};
}

void RecycledGrid::Bind(Window window, int changedFrom) {
    std::erase_if(m_Cells, [](const Cell& cell) { return !cell.object; });
    for (Cell& cell : m_Cells)
        if (cell.index < window.first || cell.index >= window.last) cell.index = -1;

    // Cells that showed an entry of the window keep it, so that scrolling by a row binds only that row. They are
    // found by their place among the cells, which a cell made for a row before theirs may move in memory.
    constexpr size_t None = std::numeric_limits<size_t>::max();
    std::vector<size_t> held(static_cast<size_t>(window.last - window.first), None);
    for (size_t at = 0; at < m_Cells.size(); ++at)
        if (m_Cells[at].index >= 0) held[static_cast<size_t>(m_Cells[at].index - window.first)] = at;
    size_t spare = 0;
    for (int index = window.first; index < window.last; ++index) {
        size_t at = held[static_cast<size_t>(index - window.first)];
        if (at != None && index < changedFrom) continue;
        if (at == None) {
            while (spare < m_Cells.size() && m_Cells[spare].index >= 0) ++spare;
            if (spare == m_Cells.size()) {
                Object& made = m_Make();
                m_Cells.push_back({&made, -1});
            }
            at = spare;
            m_Cells[at].index = index;
            m_Cells[at].object->SetActive(true);
        }
        m_Bind(*m_Cells[at].object, index);
    }
    for (Cell& cell : m_Cells)
        if (cell.index < 0) cell.object->SetActive(false);

    // The layout places active children in their order, and the tree is read in that order too.
    const std::vector<Object*> cells = Cells();
    const bool isInOrder = std::ranges::is_sorted(cells, {}, &Object::SiblingIndex);
    if (!isInOrder)
        for (Object* cell : cells) cell->BringToFront();

    GridLayout& grid = Grid(GetObject());
    const int columns = grid.Shape(m_Count).x, rows = (m_Count + columns - 1) / columns;
    const float pitch = grid.CellSize().y + grid.Spacing().y;
    Vec4 padding = m_Padding;
    padding[1] += static_cast<float>(window.first / columns) * pitch;
    padding[3] += static_cast<float>(rows - (window.last + columns - 1) / columns) * pitch;
    if (padding != grid.Padding()) grid.SetPadding(padding);
    m_Window = window;
    onBound();
}

}  // namespace loam

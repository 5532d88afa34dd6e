// A popup's window that is no taller than its list needs, so that a short list leaves no empty field below it. The
// window was laid out for a full list and never grows past that height; it shrinks by the room that the list's rows
// would leave empty, and the list, stretched inside it, with it. Its top edge stays where it was laid out, so that
// nothing above the list moves under the player's finger when the list changes its length. A list whose entries stand
// in a column, not in a recycled grid, takes the height of the entries it holds, and when it holds none `minHeight`,
// which keeps room for what an empty list says.
#pragma once

#include "framework/ui/UIControls.h"

namespace loam {

class ListWindow : public Component {
public:
    // Room for that many entries of the list's recycled grid, and for at least `minRows` rows. Call it before the
    // grid's SetCount, which then binds the cells of the rows that a taller window brings into sight. A column list
    // needs no count: call it once its entries are in.
    void Fit(int count = 0);
    // The height that the window was laid out with.
    void ShowWhole();

    LOAM_FIELDS(Component, m_List, m_MinRows, m_MinHeight)

private:
    void SetHeight(float height);

    Handle<UIScrollRect> m_List;
    int m_MinRows = 1;
    float m_MinHeight = 0;
    float m_WholeHeight = -1, m_WholeY = 0;
};

}  // namespace loam

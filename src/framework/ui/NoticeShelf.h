// Where notices hang on a screen. A screen marks what the player reads at a glance near its top, such as the row of
// money counters or a popup's ribbon, with a HeaderBand; the NoticeShelf that holds the banner hangs below each live
// band that the banner would otherwise cover, going down from the top, so that a notice leaves those readable and
// stands no lower than it must. Without a band in its way it hangs from the top of its parent.
#pragma once

#include "engine/scene/Object.h"

namespace loam {

class HeaderBand : public Component {
private:
    void Enabled() override;
    void Disabled() override;
};

// Its object stretches over its parent with its pivot at its top edge. It keeps its place every frame, so that a banner
// follows a band that comes, goes or moves while it shows, such as the ribbon of a popup that opens; a banner that it
// moves measures its width again in its new row, since the controls beside it there are others.
class NoticeShelf : public Component {
public:
    // Moves the top edge below the live header bands that a banner of that height, hanging `gap` below the edge, would
    // cover; called once the notice is measured, before it is shown. Tells whether the edge moved.
    bool Place(float gap, float height);

private:
    void LateTick() override;

    float m_Gap = 0, m_Height = 0;
};

}  // namespace loam

// Where notices hang on a screen. A screen marks the band at its top that holds what the player reads at a glance, such
// as the money counters, with a HeaderBand; the NoticeShelf that holds the banner hangs from the lower edge of the
// lowest live band, so that a notice leaves those readable. Without a band it hangs from the top of its parent.
#pragma once

#include "engine/scene/Object.h"

namespace loam {

class HeaderBand : public Component {
private:
    void Enabled() override;
    void Disabled() override;
};

// Its object stretches over its parent with its pivot at its top edge.
class NoticeShelf : public Component {
public:
    // Moves the top edge below the live header bands; called before a notice is measured and shown.
    void Place();
};

}  // namespace loam

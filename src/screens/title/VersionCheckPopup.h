// Tells of a newer version. The store button leaves the popup open.
#pragma once

#include "framework/ui/LocalizedText.h"
#include "framework/ui/UIBasePopup.h"
#include "framework/ui/UISoundButton.h"

namespace loam {

class VersionCheckPopup : public UIBasePopup {
public:
    // The forced update, which cannot be closed.
    void ShowNeedUpate(UIView* parent) { Open(parent, true); }
    void ShowUpdate(UIView* parent) { Open(parent, false); }

    Event<> onOpenStorePage;

    LOAM_FIELDS(UIBasePopup, lblMessage, btnOpenStore, btnLater)

protected:
    void Started() override;

private:
    void Open(UIView* parent, bool isNeedUpdate);

    Handle<LocalizedText> lblMessage;
    Handle<UISoundButton> btnOpenStore, btnLater;
};

}  // namespace loam

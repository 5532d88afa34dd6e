/*
 * Serves both the forced and the optional update with one popup: opening it picks the message and
 * offers the later button only when the update may wait.
 */
#include "screens/title/VersionCheckPopup.h"

namespace loam {

LOAM_REGISTER(VersionCheckPopup);

void VersionCheckPopup::Started() {
    UIBasePopup::Started();
    btnOpenStore->onClick.Add(*this, [this] { onOpenStorePage(); });
    btnLater->onClick.Add(*this, [this] { Hide(); });
}

void VersionCheckPopup::Open(UIView* parent, bool isNeedUpdate) {
    lblMessage->SetKey(isNeedUpdate ? AppRes::Str::msg_need_update : AppRes::Str::msg_app_update);
    btnLater->SetVisible(!isNeedUpdate);
    ShowModal(parent);
}

}  // namespace loam

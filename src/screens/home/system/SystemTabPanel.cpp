/*
 * Connects the page's buttons to its public events.
 */
#include "screens/home/system/SystemTabPanel.h"

namespace loam {

LOAM_REGISTER(SystemTabPanel);

void SystemTabPanel::Started() {
    // Passed by reference, not copied, so handlers added to the event after Started are reached as
    // well.
    btnCharaStock->onClick.Add(*this, std::cref(onShowCharaStock));
    btnDevPage->onClick.Add(*this, std::cref(onShowDevPage));
    btnConfig->onClick.Add(*this, std::cref(onShowConfig));
    btnHelp->onClick.Add(*this, std::cref(onShowHelp));
    btnPrivacy->onClick.Add(*this, std::cref(onShowPrivacy));
}

}  // namespace loam

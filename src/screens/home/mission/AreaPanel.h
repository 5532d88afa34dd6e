// One card of the Mission page's strip: an open area, a locked one with its name masked, or one that is still to come.
// Only an open area's card reacts, and only with the callbacks that it was given last.
#pragma once

#include "framework/core/AppRes.h"
#include "framework/ui/UIClickablePanel.h"
#include "framework/ui/UISoundButton.h"
#include "gamestate/info/AreaInfo.h"

namespace loam {

class AreaPanel : public UIPanel {
public:
    using OnArea = std::function<void(int areaId)>;

    void SetAreaInfo(const AreaInfo& areaInfo, OnArea onShowAreaInfo, OnArea onSelectArea);
    const AreaInfo& GetAreaInfo() const { return m_AreaInfo; }
    // 0 without an area.
    int AreaId() const { return m_AreaInfo.mArea ? m_AreaInfo.mArea->area_id : 0; }
    void OnChangeLanguage(AppRes::Language language);

    LOAM_FIELDS(UIPanel, lblName, imgArea, imgLock, lblMessage, btnAreaInfo, pnlAreaImage)

private:
    std::string AreaName() const;

    Handle<Label> lblName, lblMessage;
    Handle<Image> imgArea, imgLock;
    Handle<UISoundButton> btnAreaInfo;
    Handle<UIClickablePanel> pnlAreaImage;
    AreaInfo m_AreaInfo;
};

}  // namespace loam

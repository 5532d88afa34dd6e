/*
 * Dresses one card from an area's record and wires its taps; a later language change rewrites the
 * name from the copy of the record kept here.
 */
#include "screens/home/mission/AreaPanel.h"

#include "framework/core/AppText.h"
#include "framework/core/ResManager.h"

namespace loam {

LOAM_REGISTER(AreaPanel);

void AreaPanel::SetAreaInfo(const AreaInfo& areaInfo, OnArea onShowAreaInfo, OnArea onSelectArea) {
    m_AreaInfo = areaInfo;
    // A record without an area is still stored, but the card keeps its former look and callbacks.
    if (!areaInfo.mArea) return;
    const int areaId = AreaId();
    const bool isComing = areaInfo.mArea->coming_soon > 0;
    const bool isOpen = areaInfo.CanExplore();

    if (!isComing) imgArea->SetSprite(ResManager::Instance().GetAreaThumbnail(areaId));
    lblName->SetText(isComing ? AppRes::ToText(AppRes::Str::unknown) : AreaName());
    imgArea->GetObject().SetActive(isComing || isOpen);
    imgLock->GetObject().SetActive(!isComing && !isOpen);
    lblMessage->GetObject().SetActive(isComing);
    btnAreaInfo->SetVisible(isOpen);

    btnAreaInfo->onClick.Set(*this, [=] { onShowAreaInfo(areaId); });
    // The tap answers for the area as it stood at this call, since isOpen is captured by value.
    pnlAreaImage->onClick.Set(*this, [=] {
        if (isOpen) onSelectArea(areaId);
    });
}

void AreaPanel::OnChangeLanguage(AppRes::Language) {
    if (m_AreaInfo.mArea) lblName->SetText(AreaName());
}

std::string AreaPanel::AreaName() const {
    return AppRes::ReplaceUnknown(AppText::GetStr(m_AreaInfo.mArea->name_key), m_AreaInfo.IsUnlocked());
}

}  // namespace loam

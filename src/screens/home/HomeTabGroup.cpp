/*
 * Gives a tab button its raised or flat look: selecting and deselecting run the base button's step
 * first, then share one routine that takes its sizes from the group.
 */
#include "screens/home/HomeTabGroup.h"

namespace loam {

LOAM_REGISTER(HomeTabGroup);
LOAM_REGISTER(HomeTabButton);

void HomeTabButton::Select(bool isSelectAction) {
    NoticeTabButton::Select(isSelectAction);
    ShowRaised(true);
}

void HomeTabButton::Deselect() {
    NoticeTabButton::Deselect();
    ShowRaised(false);
}

void HomeTabButton::OnBackupButtonUp() {
    if (m_Icon) m_IconDefPosition = m_Icon->GetObject().LocalPosition();
}

void HomeTabButton::ShowRaised(bool isRaised) {
    const auto* group = dynamic_cast<HomeTabGroup*>(TabGroup());
    if (!group) return;
    if (m_Caption) m_Caption->GetObject().SetActive(isRaised);
    if (imgSelect) imgSelect->SetActive(isRaised);
    if (m_Icon) {
        // Only y changes, so x and z stay as saved: with the default 4, an icon saved at (0, 1, 0)
        // rises to (0, 4, 0) and later returns.
        Vec3 position = m_IconDefPosition;
        if (isRaised) position.y = group->IconRift();
        m_Icon->GetObject().SetLocalPosition(position);
    }
    GetObject().SetSize({isRaised ? group->SelectWidth() : group->DeselectWidth(), GetObject().Size().y});
}

}  // namespace loam

/*
 * Sets a tile's background colour, caption, badge and icon together. The label is left out, so
 * whoever reuses a panel clears or sets it too.
 */
#include "gamestate/ui/IconPanel.h"

#include "framework/core/ResManager.h"

namespace loam {

LOAM_REGISTER(IconPanel);

void IconPanel::SetIconInfo(const Sprite* iconSprite, std::string text, Rarity rarity) {
    if (m_BGImage) m_BGImage->SetColor(DBMCharacter::RarityToColor(rarity));
    SetCaption(std::move(text));
    if (m_RarityImage) {
        const Sprite* badge =
            rarity == Rarity::None ? nullptr : ResManager::Instance().GetCharaRarity(static_cast<int>(rarity));
        // A null badge also switches the image off, so no blank image is drawn.
        m_RarityImage->SetSprite(badge);
        m_RarityImage->SetEnabled(badge);
    }
    SetIcon(iconSprite);
}

void IconPanel::UnsetIconInfo() {
    SetIconInfo(nullptr);
    SetLabel("");
}

}  // namespace loam

// The picture of a guard, hero or item on its rarity's colour. Any part may be missing.
#pragma once

#include "database/master/DBMCharacter.h"
#include "framework/ui/UICaptionLabelPanel.h"

namespace loam {

class IconPanel : public UICaptionLabelPanel {
public:
    using Rarity = DBMCharacter::Rarity;

    Image* RarityImage() const { return m_RarityImage; }
    Image* BGImage() const { return m_BGImage; }

    // The text is the caption. Rarity::None has no badge.
    void SetIconInfo(const Sprite* iconSprite, std::string text, Rarity rarity);
    void SetIconInfo(const Sprite* iconSprite, Rarity rarity = Rarity::None) { SetIconInfo(iconSprite, "", rarity); }
    // Leaves the empty background.
    void UnsetIconInfo();

    LOAM_FIELDS(UICaptionLabelPanel, m_RarityImage, m_BGImage)

protected:
    Handle<Image> m_RarityImage, m_BGImage;
};

}  // namespace loam

// Names the guard who has just walked out of the door. A tap anywhere closes it, once its prompt is showing.
#pragma once

#include "database/master/DBMCharacter.h"
#include "engine/ui/Image.h"
#include "framework/ui/BlinkPanel.h"
#include "framework/ui/UIBasePopup.h"
#include "framework/ui/UIClickablePanel.h"

namespace loam {

class LootBoxResultPopup : public UIBasePopup {
public:
    void ShowDrawResult(UIView* parent, const DBMCharacter& mChara, int rarity, Action onClose = {});

    LOAM_FIELDS(UIBasePopup, pnlClickable, lblCharaName, imgKindIcon, lblCharaInfo, imgRarity, imgRarityGlow, lblRarity,
                pnlTap)

protected:
    void Started() override;
    void OnShowed() override;

private:
    Handle<UIClickablePanel> pnlClickable;
    Handle<Label> lblCharaName, lblCharaInfo, lblRarity;
    Handle<Image> imgKindIcon, imgRarity, imgRarityGlow;
    Handle<BlinkPanel> pnlTap;
};

}  // namespace loam

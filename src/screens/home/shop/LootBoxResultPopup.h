// Names the guard who has just walked out of the door. A tap anywhere closes it, once its prompt is showing.
#pragma once

#include "database/master/DBMCharacter.h"
#include "engine/ui/Image.h"
#include "screens/common/TapPopup.h"

namespace loam {

class LootBoxResultPopup : public TapPopup {
public:
    void ShowDrawResult(UIView* parent, const DBMCharacter& mChara, int rarity, Action onClose = {});

    LOAM_FIELDS(TapPopup, lblCharaName, imgKindIcon, lblCharaInfo, imgRarity, imgRarityGlow, lblRarity)

private:
    Handle<Label> lblCharaName, lblCharaInfo, lblRarity;
    Handle<Image> imgKindIcon, imgRarity, imgRarityGlow;
};

}  // namespace loam

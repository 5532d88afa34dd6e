// One stage on an area's map, with the look of its kind and the marks for cleared and for playable now.
#pragma once

#include "framework/ui/UISoundButton.h"
#include "gamestate/info/AreaInfo.h"

namespace loam {

class StageNodeButton : public UISoundButton {
public:
    void SetStage(const DBTStage& stage, const AreaInfo& areaInfo);
    void SetFocus(bool isFocus);

    const DBTStage& stage() const { return m_Stage; }
    // The result of a cleared stage, or else its goal.
    std::string GetHintText() const;

    LOAM_FIELDS(UISoundButton, imgChecked, imgFocus, imgBase, m_SpriteElite, m_SpriteBoss, m_SpriteGimmick)

private:
    Handle<Image> imgChecked, imgFocus, imgBase;
    const Sprite *m_SpriteElite = nullptr, *m_SpriteBoss = nullptr, *m_SpriteGimmick = nullptr;

    DBTStage m_Stage;
    bool m_IsBossStage = false, m_IsEliteStage = false, m_IsGimmickStage = false;
    Tween m_Pulse;
};

}  // namespace loam

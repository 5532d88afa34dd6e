// One talent of the tree. While the talent before it is locked it has the closed look, and still reacts.
#pragma once

#include "engine/render/ParticleSystem.h"
#include "framework/core/AppRes.h"
#include "framework/ui/UISoundButton.h"
#include "gamestate/info/TalentInfo.h"

namespace loam {

class TalentNodeButton : public UISoundButton {
public:
    static constexpr std::string_view KeyHeroIcon = "ico_hero";
    static constexpr float CaptionWidth = 120;

    const TalentInfo& talentInfo() const { return m_TalentInfo; }
    // Sparkles when the talent that it showed as locked is now unlocked.
    void SetTalentInfo(const TalentInfo& info);
    void OnChangeLanguage(AppRes::Language language);

    LOAM_FIELDS(UISoundButton, imgLocked, imgUnlocked, imgUnlockable, unlockEffect)

private:
    void ShowName();

    Handle<Image> imgLocked, imgUnlocked, imgUnlockable;
    Handle<ParticleSystem> unlockEffect;
    TalentInfo m_TalentInfo;
};

}  // namespace loam

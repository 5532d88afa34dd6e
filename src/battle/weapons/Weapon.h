// A melee weapon. Each swing hits one character at most, and has its chance even when one long frame holds all of it.
#pragma once

#include "battle/weapons/Equipment.h"
#include "battle/weapons/HitAttacker.h"
#include "framework/core/AppAudio.h"

namespace loam {

class Weapon : public Equipment {
public:
    HitAttacker* hitAttacker() const { return m_HitAttacker; }
    AppRes::Sound hitSound() const { return m_HitSound; }

    void Init(CharaAction& action) override;
    void Active(CharaAction& action) override;
    void Deactivate(CharaAction& action) override;

    LOAM_FIELDS(Equipment, m_HitAttacker, m_HitSound, m_SwingSound, m_SwingTrail)

private:
    Handle<HitAttacker> m_HitAttacker;
    AppRes::Sound m_HitSound = AppRes::Sound::None, m_SwingSound = AppRes::Sound::None;
    // Shown while the swing lasts.
    Handle<Object> m_SwingTrail;
};

}  // namespace loam

// Carries the main camera, and fits where it stands to screens taller than 9:16. The camera keeps its own pose inside
// the rig, so its moves and zooms read the same on every screen. The field of view keeps the battlefield's width on
// such a screen, which leaves the extra height to sky; the rig leans the camera further down and moves it, so that
// the ground's depth spreads over that height instead. The home and the battlefield each have a tall pose of their
// own, as what must be in view differs: the hero near the camera at home, the rows of posts down to the board in
// battle. At `restAspect` and wider the rig is at rest, at `tallAspect` and taller it stands at its tall pose, and in
// between it goes the share of the way that the screen's shape has gone. At home the rig at rest adds nothing to the
// camera's pose; over a battle it stands at the battle's pose at rest, a lean that spreads the rows over the screen.
// While an area's boss is on the battlefield the rig eases by `bossShift` from that pose, back and to the right, so
// that the boss, wider than any other figure, stands whole as it comes in and fights at the right, with the hero
// still in view at the left; it eases back once the boss is gone. A wider screen shows more of the field around the
// fight and needs less of that step: at `bossWideAspect` and wider it takes `bossWideShare` of it. So does a taller
// one, whose tall pose stands further right already: at `tallAspect` and taller it takes `bossTallShare`. While an
// elite stands and no boss does, the rig takes `eliteShare` of that step, on any stage: an elite, drawn larger than
// the figures round it, fights where the guards meet it near the right edge, and shows whole there.
#pragma once

#include "engine/render/Camera.h"

namespace loam {

class TallScreenRig : public Component {
public:
    // Width over height, as the camera's aspect; `isBattle` when the camera looks at a battle. A battle begins
    // without its boss's framing.
    void Fit(float aspect, bool isBattle);

    // How far the rig has left its tall pose for a close-up at home, from 0 to 1: a close-up frames what it looks at
    // as a 9:16 screen does, keeping the width in view, with the extra height above and below it.
    float CloseUpShare() const { return m_CloseUpShare; }
    void SetCloseUpShare(float share);

    // How far the rig has gone toward the boss's framing, from 0 to 1; an elite's goes to `eliteShare`.
    float BossShare() const { return m_BossShare; }

    LOAM_FIELDS(Component, m_RestAspect, m_TallAspect, m_TallPosition, m_TallEuler, m_BattleRestPosition,
                m_BattleRestEuler, m_BattlePosition, m_BattleEuler, m_BossShift, m_BossEaseTime, m_BossWideAspect,
                m_BossWideShare, m_BossTallShare, m_EliteShare)

protected:
    void Tick() override;

private:
    void Place();

    float m_RestAspect = 9.0f / 16.0f, m_TallAspect = 9.0f / 21.0f;
    // At home, and over a battle; a battle has a pose at rest too.
    Vec3 m_TallPosition{0}, m_TallEuler{0}, m_BattleRestPosition{0}, m_BattleRestEuler{0}, m_BattlePosition{0},
        m_BattleEuler{0};
    // Added to the battle's pose while its boss stands, reached in that many seconds of the game's clock, which
    // stands still while the battle is paused.
    Vec3 m_BossShift{0};
    float m_BossEaseTime = 1.5f, m_BossWideAspect = 3.0f / 4.0f, m_BossWideShare = 1, m_BossTallShare = 1;
    // The share of that step taken while an elite stands.
    float m_EliteShare = 0;

    Vec3 m_FitPosition{0}, m_FitEuler{0}, m_FitBossShift{0};
    bool m_IsBattle = false;
    float m_BossShare = 0, m_CloseUpShare = 0;
};

}  // namespace loam

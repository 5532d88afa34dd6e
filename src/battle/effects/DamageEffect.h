// A number that rises and fades, with the mark of a special hit beside it. Showing it again restarts it.
#pragma once

#include <vector>

#include "database/master/BattleEnums.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/Label.h"
#include "engine/tween/Tween.h"

namespace loam {

class DamageEffect : public Component {
public:
    using DamageState = loam::DamageState;

    static constexpr float TimeEffect = 1;
    static constexpr Color ColorPlayerDamage{1, 0.3f, 0.4f, 1}, ColorEnemyDamage{}, ColorCure{0, 0.8f, 0.6f, 1};

    void ShowPlayerDamage(const Vec3& pos, int damage, DamageState damageState) {
        ShowDamage(pos, damage, ColorPlayerDamage, damageState);
    }
    void ShowEnemyDamage(const Vec3& pos, int damage, DamageState damageState) {
        ShowDamage(pos, damage, ColorEnemyDamage, damageState);
    }
    void ShowCure(const Vec3& pos, int cure) { ShowDamage(pos, cure, ColorCure, DamageState::None); }
    void ShowDamage(const Vec3& pos, int value, const Color& textColor, DamageState damageState);

    LOAM_FIELDS(Component, lblDamage, m_StateSprites, m_StateRenderer, m_MoveUp)

private:
    Handle<Label> lblDamage;
    // By DamageState, from Critical on.
    std::vector<const Sprite*> m_StateSprites;
    Handle<SpriteRenderer> m_StateRenderer;
    float m_MoveUp = 2;
    Tween m_SeqEffect;
};

}  // namespace loam

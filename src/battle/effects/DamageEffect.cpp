#include "battle/effects/DamageEffect.h"

#include <cstdlib>

#include "framework/core/GameSettings.h"
#include "framework/util/Extensions.h"

namespace loam {
namespace {

// In front of the characters.
constexpr float Depth = -1;

}  // namespace

LOAM_REGISTER(DamageEffect);

void DamageEffect::SetSpreadTurn(int turn) {
    const auto part = [](const auto& handle) -> Object* { return handle ? &handle->GetObject() : nullptr; };
    Object* label = part(lblDamage);
    Object* mark = part(m_StateRenderer);
    if (!m_PartsAt) m_PartsAt.emplace(label ? label->LocalPosition() : Vec3(0), mark ? mark->LocalPosition() : Vec3(0));
    const std::vector<Vec2>& places = GameSettings::InstanceOrDefault().DamageSpreadPlaces;
    const Vec2 share = places.empty() ? Vec2(0) : places[static_cast<size_t>(std::abs(turn)) % places.size()];
    const Vec3 shift(m_Spread * share, 0);
    if (label) label->SetLocalPosition(m_PartsAt->first + shift);
    if (mark) mark->SetLocalPosition(m_PartsAt->second + shift);
}

void DamageEffect::ShowDamage(const Vec3& pos, int value, const Color& textColor, DamageState damageState) {
    Object& object = GetObject();
    object.SetActive(true);
    object.SetPosition({pos.x, pos.y, Depth});
    m_SeqEffect.Kill();
    m_SeqEffect =
        Sequence(*this)
            .Append(TweenPosition(object, {pos.x, pos.y + m_MoveUp, Depth}, TimeEffect).SetEase(Ease::OutCubic))
            .OnComplete([this] { GetObject().SetActive(false); });
    const auto fadeFrom = [this](Renderer& renderer, const Color& color) {
        renderer.SetColor(color);
        m_SeqEffect.Join(TweenAlpha(renderer, 0, TimeEffect).SetEase(Ease::InCubic));
    };

    if (lblDamage) {
        lblDamage->SetText(std::to_string(value));
        lblDamage->SetEnabled(damageState != DamageState::Death && value != 0);
        fadeFrom(*lblDamage, textColor);
    }
    if (m_StateRenderer) {
        const int index = static_cast<int>(damageState) - 1;
        m_StateRenderer->SetSprite(IsDefinedAt(m_StateSprites, index) ? m_StateSprites[index] : nullptr);
        m_StateRenderer->SetEnabled(m_StateRenderer->GetSprite());
        fadeFrom(*m_StateRenderer, Color());
    }
}

}  // namespace loam

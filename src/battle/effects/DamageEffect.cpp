#include "battle/effects/DamageEffect.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "framework/core/GameSettings.h"
#include "framework/util/Extensions.h"

namespace loam {
namespace {

// In front of the characters.
constexpr float Depth = -1;

// By DamageState.
constexpr std::array<int, 5> Strength{0, 2, 3, 4, 1};

int StrengthOf(DamageState state) {
    const auto index = static_cast<size_t>(state);
    return index < Strength.size() ? Strength[index] : 0;
}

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

void DamageEffect::AddValue(const Vec3& pos, int value, DamageState damageState) {
    const auto sum = std::clamp(static_cast<std::int64_t>(m_Value) + value,
                                static_cast<std::int64_t>(std::numeric_limits<int>::min()),
                                static_cast<std::int64_t>(std::numeric_limits<int>::max()));
    ShowDamage(pos, static_cast<int>(sum), m_TextColor,
               StrengthOf(damageState) > StrengthOf(m_State) ? damageState : m_State);
}

void DamageEffect::ShowDamage(const Vec3& pos, int value, const Color& textColor, DamageState damageState) {
    m_Value = value;
    m_TextColor = textColor;
    m_State = damageState;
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

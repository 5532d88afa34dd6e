/*
 * Builds each flight as one tween sequence: BeginFlight places and shows the object and adds the
 * delay, then Show appends the curved path and the closing steps. Set-up calls must come before
 * Show, which reads the delay and the scales while it builds the sequence. On completion the
 * effect hides and returns to its defaults, the particle one only after a linger.
 */
#include "framework/ui/UIFlightEffect.h"

#include "framework/core/AppDef.h"
#include "framework/util/XORandom.h"

namespace loam {
namespace {

constexpr float FlickShare = 0.25f, TimeLinger = 0.5f;

}  // namespace

LOAM_REGISTER(UIMoveIconEffect);
LOAM_REGISTER(UIParticleEffect);

// Each axis is shifted by a random share of the distance: for a way of 400 the middle point lies
// at most 100 from the start in x and in y.
std::vector<Vec3> UIFlightEffect::GetFlickPath(const Vec3& posFrom, const Vec3& posTo) {
    const float x = XORandom::RandRange(-1.f, 1.f);
    const float y = XORandom::RandRange(-1.f, 1.f);
    return {posFrom + Vec3(x, y, 0) * glm::distance(posFrom, posTo) * FlickShare, posTo};
}

Tween UIFlightEffect::BeginFlight(const Vec3& posFrom) {
    // An earlier flight must end first, or two sequences would move the same object.
    m_Flight.Kill();
    GetObject().SetLocalPosition(posFrom);
    SetVisible(true);
    if (m_TrailRenderer) {
        // Cleared after the move to the start, so that no streak is drawn from the place where the
        // last flight ended.
        m_TrailRenderer->Clear();
        m_TrailRenderer->SetStartWidth(m_TrailStartWidth);
    }
    m_Flight = Sequence(*this);
    if (m_DelayTime > 0) m_Flight.AppendInterval(m_DelayTime);
    return m_Flight;
}

// Call it after BeginFlight: the path is computed at once from the object's world position, which
// is how the local start and the world end come into one space.
Tween UIFlightEffect::FlyTo(const Vec3& posTo, float time) {
    return TweenPath(GetObject(), GetFlickPath(GetObject().Position(), posTo), time).SetEase(Ease::InOutQuad);
}

UIMoveIconEffect& UIMoveIconEffect::SetIcon(const Sprite* sprite) {
    if (m_Icon) m_Icon->SetSprite(sprite);
    return *this;
}

UIMoveIconEffect& UIMoveIconEffect::SetIconNativeSize() {
    if (m_Icon) m_Icon->SetNativeSize();
    return *this;
}

UIMoveIconEffect& UIMoveIconEffect::SetDelay(float delay) {
    m_DelayTime = delay;
    return *this;
}

UIMoveIconEffect& UIMoveIconEffect::SetStartScale(float scale) {
    m_StartScale = scale;
    return *this;
}

UIMoveIconEffect& UIMoveIconEffect::SetEndScale(float scale) {
    m_EndScale = scale;
    return *this;
}

UIMoveIconEffect& UIMoveIconEffect::SetFadeOut(bool isFadeOut) {
    m_IsFadeOut = isFadeOut;
    return *this;
}

void UIMoveIconEffect::SetDefault() {
    SetDelay(0).SetStartScale(1).SetEndScale(1).SetFadeOut(false);
}

UIMoveIconEffect& UIMoveIconEffect::Show(const Vec3& posFrom, const Vec3& posTo, float time, Action onStart,
                                         Action onClose) {
    // Set anew for each flight, because one with fade-out leaves the icon at ColorInvisible.
    if (m_Icon) m_Icon->SetColor({});
    GetObject().SetLocalScale(Vec3(m_StartScale));
    Tween flight = BeginFlight(posFrom).Unscaled();
    if (onStart) flight.AppendCallback(std::move(onStart));
    // Join runs the scaling, and the fade below, alongside the path, so all of them last `time`.
    flight.Append(FlyTo(posTo, time)).Join(TweenScale(GetObject(), Vec3(m_EndScale), time).SetEase(Ease::InOutQuad));
    if (m_IsFadeOut && m_Icon) flight.Join(TweenColor(*m_Icon, AppDef::ColorInvisible, time).SetEase(Ease::InOutQuad));
    // Hiding and resetting come before onClose, so the callback may set up and show this same
    // effect again without losing its settings.
    flight.OnComplete([this, onClose = std::move(onClose)] {
        SetVisible(false);
        SetDefault();
        if (onClose) onClose();
    });
    return *this;
}

UIParticleEffect& UIParticleEffect::SetDelay(float delay) {
    m_DelayTime = delay;
    return *this;
}

UIParticleEffect& UIParticleEffect::Show(const Vec3& posFrom, const Vec3& posTo, float time, Action onClose) {
    // A linger left from the last flight would hide the effect in the middle of this one.
    m_Linger.Kill();
    Tween flight = BeginFlight(posFrom);
    // Emission stays off through the delay and starts with the movement.
    SetEmitting(false);
    flight.AppendCallback([this] { SetEmitting(true); });
    flight.Append(FlyTo(posTo, time)).OnComplete([this, onClose = std::move(onClose)] {
        SetEmitting(false);
        // Stored before onClose runs, so that a Show made by the callback can cancel it.
        m_Linger = DelayedCall(*this, TimeLinger, [this] {
            SetVisible(false);
            SetDefault();
        });
        if (onClose) onClose();
    });
    return *this;
}

void UIParticleEffect::SetEmitting(bool isEmitting) {
    if (m_EffParticle) isEmitting ? m_EffParticle->Play() : m_EffParticle->Stop();
}

}  // namespace loam

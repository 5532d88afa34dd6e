/*
 * Turns each authored part into a layer of four copies at the start, then on each late tick places
 * the layers against the main camera and applies a changed opacity. DriftStep finds how fine a
 * drift can show on the screen, and UpdateScroll takes that step, sets the layer's position and
 * wraps its copies. Fading works from the colours recorded when the copies were made.
 */
#include "battle/stage/StageBackground.h"

#include <cmath>
#include <limits>

#include "battle/stage/PostEffectRoundHorizon.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"
#include "framework/core/CameraManager.h"

namespace loam {

LOAM_REGISTER(StageBackParts);
LOAM_REGISTER(StageBackground);

StageBackLayer& StageBackLayer::CreateLayer(StageBackParts& bgPartsBase) {
    const Object& part = bgPartsBase.GetObject();
    auto& layer = Object::Create(part.Name() + "Layer", part.Parent()).Add<StageBackLayer>();
    layer.CreatePartsList(bgPartsBase);
    return layer;
}

void StageBackLayer::CreatePartsList(StageBackParts& bgPartsBase) {
    m_BaseParts = &bgPartsBase;
    Object& part = bgPartsBase.GetObject();
    part.SetActive(false);
    for (int k = 0; k < CountParts; ++k) {
        Object& copy = part.Clone(&GetObject());
        copy.SetName(part.Name() + std::to_string(k));
        // With a width of 10 the copies stand at -10, 0, 10 and 20 from the part.
        copy.SetPosition(part.Position() + Vec3(static_cast<float>(k - 1) * bgPartsBase.Width(), 0, 0));
        copy.SetActive(true);
        m_PartsList.emplace_back(&copy);
    }
    PrepareFade();
}

void StageBackLayer::PrepareFade() {
    for (Renderer* renderer : GetObject().GetAllInChildren<Renderer>())
        m_Renderers.push_back({renderer, renderer->GetColor()});
}

void StageBackLayer::UpdateScroll(const Vec3& posCamera, float deltaTime, float driftStep) {
    const StageBackParts& part = *m_BaseParts;
    float drift = part.AutoScrollXPerSec() * m_TimeScrollX;
    // The total is rounded, not each frame's share, so no error builds up: 0.37 in steps of 0.125
    // gives 0.375.
    if (driftStep > 0) drift = std::round(drift / driftStep) * driftStep;
    // Worked out afresh from the camera each time: with the camera at 8 and a scroll of 0.25, the
    // layer stands at 8 - 2 = 6, plus the drift.
    GetObject().SetPosition({posCamera.x - posCamera.x * part.ScrollX() + drift,
                             posCamera.y - posCamera.y * part.ScrollY(),
                             part.IsKeepZ() ? posCamera.z + part.KeepZ() : GetObject().Position().z});
    m_TimeScrollX += deltaTime;

    for (Object* copy : m_PartsList) {
        // With a width of 10, a copy at 21 from the camera goes to -19; a jump of four widths
        // keeps the copies evenly spaced. A call moves a copy once at most, so after a long leap
        // of the camera the wrap may take several.
        const float offset = copy->Position().x - posCamera.x;
        if (std::abs(offset) > CountScrollFlip * part.Width())
            copy->SetPosition(copy->Position() - Vec3(std::copysign(CountParts * part.Width(), offset), 0, 0));
    }
}

// At 100 pixels to a world unit, half a pixel is 0.005 units, and the power of two below it is
// 1/256, about 0.39 of a pixel.
float StageBackLayer::DriftStep(const Camera& camera) const {
    if (!m_BaseParts || m_BaseParts->AutoScrollXPerSec() == 0) return 0;
    // Taken where the layer shows, at the copy in front of the camera.
    Vec3 at = GetObject().Position();
    const float cameraX = camera.GetObject().Position().x;
    float nearest = std::numeric_limits<float>::max();
    for (const Object* copy : m_PartsList) {
        if (copy && std::abs(copy->Position().x - cameraX) < nearest)
            nearest = std::abs(copy->Position().x - cameraX), at = copy->Position();
    }
    const Vec3 near = camera.WorldToViewport(at), far = camera.WorldToViewport(at + Vec3(1, 0, 0));
    Vec2 shownNear(near), shownFar(far);
    // The horizon's bend enlarges the camera's picture, and so every step of the drift on the screen.
    if (PostEffectRoundHorizon::ExistInstance()) {
        const PostEffectRoundHorizon& horizon = PostEffectRoundHorizon::Instance();
        shownNear = horizon.ViewportToDestUV(shownNear), shownFar = horizon.ViewportToDestUV(shownFar);
    }
    // A part behind the camera, or so far that a world unit is narrower than a pixel, drifts as it is.
    const float pixels = glm::length((shownFar - shownNear) * camera.Region().size * Vec2(Screen::Size()));
    if (near.z <= 0 || !std::isfinite(pixels) || pixels < 1) return 0;
    // A power of two stays the same while the layer and the camera move a little, so that the same step of the drift
    // is always the same place.
    return std::exp2(std::floor(std::log2(0.5f / pixels)));
}

void StageBackLayer::Fade(float alpha) {
    for (const auto& [renderer, color] : m_Renderers)
        if (renderer) renderer->SetColor(color.WithAlpha(color.a * alpha));
}

void StageBackground::InitLayers() {
    for (StageBackParts* part : m_BackParts) m_BackLayers.emplace_back(&StageBackLayer::CreateLayer(*part));
}

void StageBackground::LateTick() {
    UpdateScroll(Time::Delta());
    if (m_Alpha != m_PrevAlpha) FadeImmediate(m_Alpha);
}

void StageBackground::UpdateScroll(float deltaTime) {
    const Camera* camera = CameraManager::FindMainCamera();
    // Without a camera the drift's clock stands still too.
    if (!camera) return;
    // DriftStep measures the layer where it was last left, before this call moves it.
    for (StageBackLayer* layer : m_BackLayers)
        layer->UpdateScroll(camera->GetObject().Position(), deltaTime, layer->DriftStep(*camera));
}

void StageBackground::Fade(float alpha) {
    for (StageBackLayer* layer : m_BackLayers) layer->Fade(alpha);
}

void StageBackground::FadeImmediate(float alpha) {
    SetAlpha(alpha);
    // Uses the clamped value, so 1.5 fades as 1. Recording it below keeps the next tick from
    // fading again.
    Fade(m_Alpha);
    m_PrevAlpha = m_Alpha;
}

}  // namespace loam

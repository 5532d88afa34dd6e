#include "battle/stage/StageBackground.h"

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

void StageBackLayer::UpdateScroll(const Vec3& posCamera, float deltaTime) {
    const StageBackParts& part = *m_BaseParts;
    GetObject().SetPosition({posCamera.x - posCamera.x * part.ScrollX() + part.AutoScrollXPerSec() * m_TimeScrollX,
                             posCamera.y - posCamera.y * part.ScrollY(),
                             part.IsKeepZ() ? posCamera.z + part.KeepZ() : GetObject().Position().z});
    m_TimeScrollX += deltaTime;

    for (Object* copy : m_PartsList) {
        const float offset = copy->Position().x - posCamera.x;
        if (std::abs(offset) > CountScrollFlip * part.Width())
            copy->SetPosition(copy->Position() - Vec3(std::copysign(CountParts * part.Width(), offset), 0, 0));
    }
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
    if (!camera) return;
    for (StageBackLayer* layer : m_BackLayers) layer->UpdateScroll(camera->GetObject().Position(), deltaTime);
}

void StageBackground::Fade(float alpha) {
    for (StageBackLayer* layer : m_BackLayers) layer->Fade(alpha);
}

void StageBackground::FadeImmediate(float alpha) {
    SetAlpha(alpha);
    Fade(m_Alpha);
    m_PrevAlpha = m_Alpha;
}

}  // namespace loam

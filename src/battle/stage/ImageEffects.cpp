/*
 * Supplies the materials for the effects: a default is parsed if none is authored, and
 * PrepareEffect has the subclass write its current values before the material is handed out.
 */
#include "battle/stage/ImageEffects.h"

namespace loam {

LOAM_REGISTER(CameraPostEffect);
LOAM_REGISTER(HoleEffect);

void CustomImageEffect::Created() {
    if (!m_RefMaterial) m_RefMaterial = Material::Parse(ShaderName());
}

const Material* CustomImageEffect::PrepareEffect() {
    UpdateMaterial();
    return &m_RefMaterial;
}

void HoleEffect::UpdateMaterial() {
    // Without a camera or a target the last centre stays, so one given to SetHoleCenter holds.
    if (const Camera* camera = Camera::Main(); camera && m_RefTarget)
        m_Center = camera->WorldToViewport(m_RefTarget->Position());
    GetMaterial().SetVector("_Center", {m_Center, 0, 0});
    GetMaterial().SetFloat("_Size", m_Size);
    GetMaterial().SetFloat("_AnimTime", m_Time);
}

}  // namespace loam

// Effects that pass a camera's picture through a material of their own.
#pragma once

#include "engine/render/Camera.h"

namespace loam {

// The material as it is authored.
class CameraPostEffect : public Component, public ImageEffect {
public:
    const Material* PrepareEffect() override { return &m_Material; }

    LOAM_FIELDS(Component, m_Material)

private:
    Material m_Material;
};

// A private copy of the authored material, or of the subclass's default, updated for every picture.
class CustomImageEffect : public Component, public ImageEffect {
public:
    Material& GetMaterial() { return m_RefMaterial; }
    const Material* PrepareEffect() final;

    LOAM_FIELDS(Component, m_RefMaterial)

protected:
    // The name of the default material.
    virtual std::string_view ShaderName() const = 0;
    void Created() override;
    virtual void UpdateMaterial() = 0;

private:
    Material m_RefMaterial;
};

// Darkness with a round opening whose rim ripples.
class HoleEffect : public CustomImageEffect {
public:
    // A viewport point. It follows the target while there is one.
    Vec2 HoleCenter() const { return m_Center; }
    void SetHoleCenter(Vec2 center) { m_Center = center; }
    // The radius, in screen heights.
    float HoleSize() const { return m_Size; }
    void SetHoleSize(float size) { m_Size = size; }
    float AnimationTime() const { return m_Time; }
    void SetAnimationTime(float time) { m_Time = time; }
    Object* Target() const { return m_RefTarget; }
    void SetTarget(Object* target) { m_RefTarget = target; }

    LOAM_FIELDS(CustomImageEffect, m_Center, m_Size, m_Time, m_RefTarget)

private:
    std::string_view ShaderName() const override { return "Custom/PostEffect/Hole"; }
    void UpdateMaterial() override;

    Vec2 m_Center{0};
    float m_Size = 0, m_Time = 0;
    Handle<Object> m_RefTarget;
};

}  // namespace loam

// The speaking face of the talk window. Its animator and its spring bones may each be missing.
#pragma once

#include "battle/chara/CustomAnimator.h"
#include "battle/stage/SpringBone2D.h"

namespace loam {

class FaceActor : public Component {
public:
    bool IsVisible() const { return GetObject().IsActive(); }
    void SetVisible(bool isVisible) { GetObject().SetActive(isVisible); }
    CustomAnimator* FaceAnimator() const { return m_FaceAnimator; }
    SpringBone2D* SpringBone() const { return m_SpringBone; }

    // Appears idle and at rest.
    void Show();
    void Hide();
    // Neither restarts the state that is playing.
    void PlayIdle();
    void PlayTalk();

    LOAM_FIELDS(Component, m_FaceAnimator, m_SpringBone)

private:
    Handle<CustomAnimator> m_FaceAnimator;
    Handle<SpringBone2D> m_SpringBone;
};

}  // namespace loam

// A sprite in its object's rectangle, or a plain colour when it has none.
#pragma once

#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"

namespace loam {

class Image : public Graphic, public Measurable {
public:
    // Auto slices a sprite that has borders and stretches any other. Fit keeps the sprite's shape inside the rectangle.
    enum class Mode { Auto, Stretch, Fit, Tile };
    // Where the shown part grows. A sliced image shrinks and keeps both ends; any other is cut. The turns start at 12
    // o'clock.
    enum class Fill { Rightward, Leftward, Upward, Downward, Clockwise, CounterClockwise };

    const Sprite* GetSprite() const { return m_Sprite; }
    void SetSprite(const Sprite* sprite);
    // Gives the object the sprite's own size.
    void SetNativeSize();
    // From 0 to 1.
    float FillAmount() const { return m_FillAmount; }
    void SetFillAmount(float amount) { m_FillAmount = amount > 0 ? std::min(amount, 1.f) : 0; }

    float Measure(int axis) const override { return m_Sprite ? m_Sprite->size[axis] : 0; }
    void Draw(DrawList& list) override;

    LOAM_FIELDS(Graphic, m_Sprite, m_Mode, m_BorderScale, m_Fill, m_FillAmount)

private:
    const Sprite* m_Sprite = nullptr;
    Mode m_Mode = Mode::Auto;
    // Scales the borders of a sliced image and the tiles of a tiled one.
    float m_BorderScale = 1;
    Fill m_Fill = Fill::Rightward;
    float m_FillAmount = 1;
};

// Takes hits and shows nothing.
class HitArea : public Graphic {
public:
    HitArea() { SetTakesHits(true); }
    void Draw(DrawList&) override {}
};

}  // namespace loam

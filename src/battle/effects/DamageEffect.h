// A number that rises and fades, with the mark of a special hit beside it. Showing it again restarts it.
#pragma once

#include <array>
#include <optional>
#include <utility>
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
    // The moments of a number's show at which it is kept clear of the others, spread evenly over TimeEffect.
    static constexpr size_t CheckedMoments = 10;
    static constexpr Color ColorPlayerDamage{1, 0.3f, 0.4f, 1}, ColorEnemyDamage{}, ColorCure{0, 0.8f, 0.6f, 1};

    // The damage that the player's side takes shows at m_TakenSize of the others' size: a guard's wound reads apart
    // from the blows dealt around it, and a knot's numbers leave more of its faces clear.
    void ShowPlayerDamage(const Vec3& pos, int damage, DamageState damageState) {
        m_Size = m_TakenSize;
        ShowDamage(pos, damage, ColorPlayerDamage, damageState);
    }
    void ShowEnemyDamage(const Vec3& pos, int damage, DamageState damageState) {
        m_Size = 1;
        ShowDamage(pos, damage, ColorEnemyDamage, damageState);
    }
    void ShowCure(const Vec3& pos, int cure) {
        m_Size = 1;
        ShowDamage(pos, cure, ColorCure, DamageState::None);
    }
    // At the size of the last of the three above, which AddValue keeps.
    void ShowDamage(const Vec3& pos, int value, const Color& textColor, DamageState damageState);
    // Shows the sum of the value shown and this one, in the same colour, where it stands: it goes on rising and
    // fading from where it began and is gone when its second is over, so it reads as the blows of a moment and never
    // as a running total. Of the two states the stronger stays: a death over all, then an extended hit, a critical
    // one, a plain one, and a miss, which so shows only while every hit summed was missed. A sum grown wider at a side
    // of the screen is nudged in, as any number that would reach past it.
    void AddValue(int value, DamageState damageState);
    bool IsShowing() const { return GetObject().IsActive(); }
    // The game-clock second at which it began to show, or began again.
    double ShownAt() const { return m_ShownAt; }
    // Takes the place, of those of a round and the same twice and three times as far out, that costs least: what its
    // text covers of the texts of `others` and of the boxes of `faces` for as long as it shows, and the square of how
    // far the place takes it from where it begins over its target. Of places that cost alike the first from the
    // `turn`-th on is taken. So numbers over a crowd stand apart, off the figures' faces where they can, and near
    // whom they hit rather than in clear air far over the crowd; each keeps its timing. Each place is taken as
    // KeepOnScreen moves it. The faces are boxes on the screen, in pixels up from its lower left corner as the main
    // camera maps the world, which the figures keep for the second that a number shows.
    void SpreadClearOf(const std::vector<const DamageEffect*>& others, const std::vector<Rect>& faces, int turn);
    // Moves the text and its mark across, by no more than it takes, so that both stand within the screen's sides for
    // as long as they rise: a number at the edge of the field is nudged in rather than cut, and so is the mark of a
    // miss or a fall, which shows alone. Below a ceiling they rise less, and begin lower only where even the least
    // rise would take them over it.
    void KeepOnScreen();
    // From its next show on, the text and its mark stay below this height on the screen, as a share of it from the
    // bottom, for as long as they show: under what is painted over the top of the field. None keeps them anywhere.
    void SetCeiling(std::optional<float> ceiling) { m_Ceiling = ceiling; }
    int SpreadTurn() const { return m_Turn; }
    // From its next show on, the text and its mark begin as high as this point of the world shows on the screen, or
    // higher: a number over a tall figure begins over its head rather than over its face. None begins where it
    // stands.
    void SetClearAbove(std::optional<Vec3> head) { m_Head = head; }

    LOAM_FIELDS(Component, lblDamage, m_StateSprites, m_StateRenderer, m_MoveUp, m_Spread, m_EdgeGap, m_TakenSize)

private:
    Handle<Label> lblDamage;
    // By DamageState, from Critical on.
    std::vector<const Sprite*> m_StateSprites;
    Handle<SpriteRenderer> m_StateRenderer;
    float m_MoveUp = 2;
    // The greatest shift of a turn, across and up.
    Vec2 m_Spread{0};
    // Kept between a text and the screen's sides, as a share of the screen's width.
    float m_EdgeGap = 0;
    // The size of the player's side's damage, its text and mark together, as a share of the authored one.
    float m_TakenSize = 1;
    using Corners = std::array<Vec3, 4>;

    // The shift of the `turn`-th place, `reach` times as far out, in the object's own units.
    Vec2 SpreadShift(int turn, float reach) const;
    void Spread(int turn, float reach);
    // Of the text's box, in the world; none when no text shows.
    std::optional<Corners> TextCorners() const;
    // Of the mark's box, in the world; none when no mark shows.
    std::optional<Corners> MarkCorners() const;
    // The corners of the text's box and of the mark's, of those that show; as many as show.
    std::pair<std::array<Vec3, 8>, size_t> ShownCorners() const;
    // How far it will have risen `later` seconds from now; none when it is over by then.
    std::optional<float> RiseLater(float later) const;

    // Where the parts were authored: the label's and the mark's local positions, and their scales.
    struct Parts {
        Vec3 labelAt{0}, markAt{0}, labelScale{1}, markScale{1};
    };
    std::optional<Parts> m_PartsAt;
    // The size that it shows at now, as a share of the authored one.
    float m_Size = 1;
    Tween m_SeqEffect;
    // What it shows, or showed last.
    int m_Value = 0;
    Color m_TextColor;
    DamageState m_State = DamageState::None;
    double m_ShownAt = 0;
    int m_Turn = 0;
    float m_Reach = 1;
    // KeepOnScreen's shift across, in the object's own units.
    float m_Nudge = 0;
    std::optional<Vec3> m_Head;
    std::optional<float> m_Ceiling;
    // Where it began and how far it rises in the world, which is less than m_MoveUp under a low ceiling.
    Vec3 m_Start{0};
    float m_Rise = 0;
    // How far the text and its mark are lowered to stay under m_Ceiling, in the object's own units.
    float m_Drop = 0;
    void KeepUnderCeiling();
    // Moves the text and its mark across by no more than it takes to keep them within the screen's sides from where
    // they stand now to `rise` higher in the world.
    void NudgeInside(float rise);
    void LateTick() override;
    // Sets the text and the mark to what it shows.
    void ShowParts();
    // How far the text and its mark are raised to stand over m_Head, in the object's own units.
    float m_Lift = 0;
    void LiftOverHead();
    // SpreadClearOf's boxes of the other texts, at each moment that it checks.
    std::array<std::vector<Rect>, CheckedMoments> m_OthersAt;
    // SpreadClearOf's faces near enough to matter.
    std::vector<Rect> m_FacesNear;
    // SpreadClearOf's places, with what it costs to stand so far from the first.
    struct Place {
        int turn = 0;
        float reach = 1;
        float cost = 0;
    };
    std::vector<Place> m_Places;
};

}  // namespace loam

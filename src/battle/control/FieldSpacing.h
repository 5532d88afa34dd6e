// Fighters of one side keep apart. Every attacker of one target aims at the same point beside it, on its own side, so
// without this they come to stand on one another: those behind hide the faces and life bars of those in front. Each
// frame two fighters of a side that stand closer on the screen than their side's spacing are eased apart, a little at
// a time, as a crowd makes room; their AI still decides where each one goes and when it strikes.
#pragma once

#include <span>

#include "engine/core/Math.h"

namespace loam {

class CharaCore;

class FieldSpacing {
public:
    // How close two fighters of a side may stand: across the ground, with their distance into the depth counted at
    // `DepthWeight`.
    // A standing figure is about 1.3 wide. The guards' side parts by less than half of that, the hero from the guards
    // that come to its side too; enemies by more than all of it, since a whole wave makes for the guard nearest to the
    // road's end.
    static constexpr float GuardSpacing = 0.55f;
    static constexpr float EnemySpacing = 1.6f;
    // Two guards that keep posts part by most of a figure's width, so that a knot of them round one foe, who all make
    // for the same point beside it, shows more of their faces than one heap does; but never by more than `PostShare` of
    // the gap between their posts, counted the same way: the posts of neighbouring rows stand nearer than that as the
    // screen shows them, and each guard must be able to stand at its own.
    static constexpr float PostedSpacing = 1.0f;
    static constexpr float PostShare = 0.95f;
    // How fast, in units per second, a fighter is eased away from the others at most: faster than any walks, so that
    // one who walks into a crowd goes round it rather than through it.
    static constexpr float MaxSpeed = 4;
    // What a step into the depth counts for against a step across, over the ground. The battle's camera shows it at
    // about 0.4 of a step across, but a crowd parted that far into the depth spreads beyond the reach of the foe it
    // surrounds, and those at its edges no longer strike: this parts two that stand one behind the other enough to
    // show both faces, and leaves every one of six round a foe within its reach.
    static constexpr float DepthWeight = 0.7f;

    // Eases apart the active, living fighters among these, all of one side. A bound fighter, one in mid-swing and the
    // fixed one are not moved, but the others make room for them. Two that stand on one spot part along the depth, the
    // earlier in the list to the near side, so the order is the same at every frame and at every run. With a `shunned`
    // one, none is eased any nearer to it across the ground: a crowd of enemies round a guard makes room sideways and
    // away from the hero, and only the enemies' own steps bring them to the hero. With a `postedSpacing`, two guards
    // that keep posts part by that much instead, or by `PostShare` of what parts their posts where that is less.
    static void KeepApart(std::span<CharaCore* const> side, const CharaCore* fixed, float spacing, float deltaTime,
                          const CharaCore* shunned = nullptr, float postedSpacing = 0);

    // How close an enemy that walks may come to a guard, measured as `KeepApart` does. One pressed in among
    // the posts, by the crowd behind it or on its way to a guard further in, is eased back out, so a wave stands at the
    // party's edge as a front, while it still stands within its own reach to strike, which aims at half of it.
    static constexpr float FrontSpacing = 0.6f;

    // Eases each enemy of `movers` out of the room that `FrontSpacing` keeps round every fighter of `others`: only the
    // enemy gives way, as fast as `KeepApart` moves one at most, and one held between two of a row, whose rooms
    // overlap, leaves the row into the depth. One that flies goes over the guards' heads, and one in mid-swing or bound
    // stands fast. As with `KeepApart`, none is eased nearer to `shunned` across the ground.
    static void KeepOff(std::span<CharaCore* const> movers, std::span<CharaCore* const> others, float deltaTime,
                        const CharaCore* shunned = nullptr);

    // How far before the nearest row of posts the ground that the camera shows above the board ends: a fighter who
    // stood nearer would have its feet behind the skill bar.
    static constexpr float NearMargin = 1.5f;

    // Brings back onto the ground in view any of these who stands nearer to the camera than `nearestZ`. A crowd round
    // a guard of the nearest row spreads every way, and those on its near side would otherwise slip below the field.
    static void KeepInView(std::span<CharaCore* const> side, float nearestZ);
};

}  // namespace loam

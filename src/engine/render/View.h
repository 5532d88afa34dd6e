// How a camera or a canvas sees the world.
#pragma once

#include "engine/core/Math.h"

namespace loam {

struct View {
    // Straight on at a rectangle of world X and Y, whatever the depth.
    static View Flat(const Rect& area) {
        View view;
        view.worldToClip = Mat4(0);
        view.worldToClip[0].x = 2 / area.size.x;
        view.worldToClip[1].y = 2 / area.size.y;
        view.worldToClip[3] = Vec4(-2.f * area.Center() / area.size, 0, 1);
        return view;
    }

    // Whether a point's place in the picture follows from its world X and Y alone.
    bool IsAlongZ() const { return worldToClip[2].x == 0 && worldToClip[2].y == 0 && worldToClip[2].w == 0; }

    // Where a world point lands, bent by the curvature as world materials are.
    Vec4 ToClip(Vec3 world, bool isBent) const {
        if (isBent) world.y -= curvature * (world.z - eye.z) * (world.z - eye.z);
        return worldToClip * Vec4(world, 1);
    }

    // The default sees everything.
    Mat4 worldToClip{0};
    Vec3 eye{0}, right{1, 0, 0}, up{0, 1, 0}, forward{0, 0, 1};
    // What world materials are bent and tinted by. Only perspective views have either.
    float curvature = 0;
    Vec3 light{1};
    // The size of the picture that it is painted into.
    Vec2 pixels{720, 1280};
};

}  // namespace loam

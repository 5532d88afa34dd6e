// A picture inside an atlas. Sprites belong to the run: the pointers stay valid until the Engine ends. Looking one up
// needs no graphics context, since pixels reach the card only when they are first drawn.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace loam {

// Pixels that the renderer uploads on first use, and again whenever `revision` has changed.
struct Texture {
    // A PackedPicture; when empty, `pixels` holds the picture.
    std::string resource;
    // A companion picture in the same layout: red marks what takes a change colour, green marks ink.
    std::string maskResource;
    Vec2i size{0};
    // One byte for each pixel, top row first. Rows that are never drawn may be left off the end.
    std::vector<std::uint8_t> pixels;
    int revision = 0;
    // Its lowest third then holds the rest once more at half the size, and beside that at a quarter.
    bool hasMipmaps = false;
};

struct Sprite {
    // By full name, such as "ui/panel"; null when there is none.
    static const Sprite* Find(std::string_view name);
    // The sprites whose names begin with the folder, sorted by name.
    static std::vector<const Sprite*> InFolder(std::string_view folder);
    // The textures of all the atlases.
    static std::vector<const Texture*> Pages();

    // The picture in world units around its pivot.
    Rect Bounds() const { return {-pivot * size / pixelsPerUnit, size / pixelsPerUnit}; }

    std::string name;
    const Texture* texture = nullptr;
    // Texture coordinates have v = 0 at the bottom of the picture.
    Rect uv;
    // The native size, in interface pixels.
    Vec2 size{0};
    // A fraction of the size, from the lower left.
    Vec2 pivot{0.5f};
    // Nine-slice borders in native pixels: left, top, right, bottom.
    Vec4 border{0};
    float pixelsPerUnit = 120;
    // The colour of all that lies inside the borders, if it has only one.
    std::optional<Color> middle;
};

}  // namespace loam

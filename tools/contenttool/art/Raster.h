// Pixels in memory: four bytes each (red, green, blue and straight alpha), top row first.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace loam {

class Raster {
public:
    using Pixel = glm::vec<4, std::uint8_t>;

    explicit Raster(Vec2i size = Vec2i(0), Pixel fill = Pixel(0));
    // Paints a document so that it fills the size. Throws std::runtime_error for a faulty one.
    static Raster FromSvg(std::string_view svg, Vec2i size);

    Vec2i Size() const { return m_Size; }
    Pixel& At(int x, int y) { return m_Pixels[y * m_Size.x + x]; }
    const Pixel& At(int x, int y) const { return m_Pixels[y * m_Size.x + x]; }

    // The corner and size of what is not wholly clear; the size is zero when all is.
    std::pair<Vec2i, Vec2i> PaintedArea() const;
    // The colour of an area that has only one.
    std::optional<Pixel> OnlyColor(Vec2i corner, Vec2i size) const;
    // Where the area reaches outside the picture, the edge pixels repeat.
    Raster Cut(Vec2i corner, Vec2i size) const;
    Raster Halved() const;
    // Gives clear pixels the colour of painted ones up to that far away.
    void Bleed(int distance);
    void MakeOpaque();
    void Paste(const Raster& source, Vec2i corner);

    // As a PackedPicture.
    std::string Pack() const;

private:
    Vec2i m_Size;
    std::vector<Pixel> m_Pixels;
};

}  // namespace loam

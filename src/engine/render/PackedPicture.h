// The file format of atlas pages: pixels exactly as the card takes them, premultiplied and bottom row first, behind a
// compression that unpacks several times faster than PNG. A page can be read a band at a time, never whole in memory.
#pragma once

#include <functional>

#include "engine/render/Picture.h"

namespace loam {

class PackedPicture {
public:
    using OnBand = std::function<void(int firstRow, int rows, const std::uint8_t* pixels)>;

    // The file for a picture with straight alpha.
    static std::string Pack(Picture picture);

    // This and the reads throw ContentError for a resource that is missing or damaged.
    explicit PackedPicture(std::string resource);

    Vec2i Size() const { return m_Size; }
    void ReadBands(const OnBand& onBand) const;
    Picture ReadWhole() const;

private:
    [[noreturn]] void Fail() const;

    std::string m_Resource, m_File;
    Vec2i m_Size{0};
};

}  // namespace loam

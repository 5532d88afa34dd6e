/*
 * Shrinks each picture to a third by averaging blocks of pixels, and copies the results into a
 * white grid of up to seven columns. Pixels lie row by row, four bytes each, and Offset gives a
 * pixel's first byte in any picture.
 */
#include "ContactSheet.h"

#include <algorithm>

namespace loam::playtest {
namespace {

constexpr int Shrink = 3, Columns = 7, Gap = 6, Channels = 4;

size_t Offset(const Picture& picture, Vec2i point) {
    return (static_cast<size_t>(point.y) * picture.size.x + point.x) * Channels;
}

Picture White(Vec2i size) {
    return {size, std::vector<std::uint8_t>(static_cast<size_t>(size.x) * size.y * Channels, 255)};
}

}  // namespace

void ContactSheet::Add(const Picture& picture) {
    // The division drops a remainder: 720 by 1280 becomes 240 by 426, and the last 2 rows are not
    // read.
    Picture& small = m_Thumbnails.emplace_back(White(picture.size / Shrink));
    for (Vec2i at(0); at.y < small.size.y; ++at.y) {
        for (at.x = 0; at.x < small.size.x; ++at.x) {
            for (int channel = 0; channel < Channels; ++channel) {
                int sum = 0;
                // The index walks a block of 3 by 3 pixels: 0 to 2 are its first row and 8 is its
                // last pixel.
                for (int i = 0; i < Shrink * Shrink; ++i)
                    sum += picture.pixels[Offset(picture, at * Shrink + Vec2i(i % Shrink, i / Shrink)) + channel];
                small.pixels[Offset(small, at) + channel] = static_cast<std::uint8_t>(sum / (Shrink * Shrink));
            }
        }
    }
}

Picture ContactSheet::Compose() const {
    const int count = static_cast<int>(m_Thumbnails.size());
    // Rows are rounded up: 9 pictures make 7 columns and (9 + 6) / 7 = 2 rows.
    const Vec2i grid(std::min(count, Columns), (count + Columns - 1) / Columns);
    Vec2i cell(0);
    for (const Picture& small : m_Thumbnails) cell = glm::max(cell, small.size + Gap);

    // Each cell holds its own gap before the picture, and this last one closes the far edges.
    Picture sheet = White(grid * cell + Gap);
    for (int index = 0; index < count; ++index) {
        const Picture& small = m_Thumbnails[index];
        // The first pictures take the highest row number: of 9, the first seven lie in row 1 and
        // the last two in row 0.
        const Vec2i corner = Vec2i(index % Columns, grid.y - 1 - index / Columns) * cell + Gap;
        for (int y = 0; y < small.size.y; ++y)
            std::copy_n(&small.pixels[Offset(small, {0, y})], small.size.x * Channels,
                        &sheet.pixels[Offset(sheet, corner + Vec2i(0, y))]);
    }
    return sheet;
}

}  // namespace loam::playtest

#include "engine/render/Picture.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>

#include <fmt/core.h>
#include <stb_image.h>

#include "engine/core/Errors.h"

// The library's own deflate, which it exports but declares only beside its implementation.
extern "C" unsigned char* stbi_zlib_compress(unsigned char* data, int length, int* compressedLength, int quality);

namespace loam {
namespace {

// How each line is predicted from the pixel to its left (a), the one above (b) and the one above that (c).
enum class Filter : std::uint8_t { None, Left, Up, Average, Paeth };
constexpr std::array Filters{Filter::None, Filter::Left, Filter::Up, Filter::Average, Filter::Paeth};
constexpr int Channels = 4;
// How hard the compressor looks for repeats, as for any picture that it writes.
constexpr int Effort = 8;

std::uint8_t Paeth(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return static_cast<std::uint8_t>(a);
    return static_cast<std::uint8_t>(pb <= pc ? b : c);
}

// The filtered byte at `i` of a line. `above` is the unfiltered line before it, or null for the first.
template <Filter filter>
std::uint8_t Filtered(const std::uint8_t* line, const std::uint8_t* above, size_t i) {
    const int a = i >= Channels ? line[i - Channels] : 0, b = above ? above[i] : 0,
              c = above && i >= Channels ? above[i - Channels] : 0;
    int predicted = 0;
    if constexpr (filter == Filter::Left) predicted = a;
    if constexpr (filter == Filter::Up) predicted = b;
    if constexpr (filter == Filter::Average) predicted = (a + b) / 2;
    if constexpr (filter == Filter::Paeth) predicted = Paeth(a, b, c);
    return static_cast<std::uint8_t>(line[i] - predicted);
}

// The filter that leaves the smallest bytes, taken as signed: what is left is then mostly near zero, which compresses
// best. On a tie the simpler filter wins.
template <Filter filter>
long Spread(const std::uint8_t* line, const std::uint8_t* above, size_t length) {
    long sum = 0;
    for (size_t i = 0; i < length; ++i) sum += std::abs(static_cast<std::int8_t>(Filtered<filter>(line, above, i)));
    return sum;
}

// From the right, so that each byte is predicted from pixels that are not filtered yet.
template <Filter filter>
void Apply(std::uint8_t* line, const std::uint8_t* above, size_t length) {
    for (size_t i = length; i-- > 0;) line[i] = Filtered<filter>(line, above, i);
}

void FilterLine(std::uint8_t* line, const std::uint8_t* above, size_t length) {
    const std::array spreads{Spread<Filter::None>(line, above, length), Spread<Filter::Left>(line, above, length),
                             Spread<Filter::Up>(line, above, length), Spread<Filter::Average>(line, above, length),
                             Spread<Filter::Paeth>(line, above, length)};
    const Filter best = Filters[std::ranges::min_element(spreads) - spreads.begin()];
    line[-1] = static_cast<std::uint8_t>(best);
    switch (best) {
        case Filter::None: return;
        case Filter::Left: return Apply<Filter::Left>(line, above, length);
        case Filter::Up: return Apply<Filter::Up>(line, above, length);
        case Filter::Average: return Apply<Filter::Average>(line, above, length);
        case Filter::Paeth: return Apply<Filter::Paeth>(line, above, length);
    }
}

std::uint32_t Crc(std::string_view bytes) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> entries{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >> 1) : c >> 1;
            entries[n] = c;
        }
        return entries;
    }();
    std::uint32_t crc = ~0u;
    for (const char byte : bytes) crc = table[(crc ^ static_cast<std::uint8_t>(byte)) & 0xff] ^ (crc >> 8);
    return ~crc;
}

void AppendBigEndian(std::string& to, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) to.push_back(static_cast<char>(value >> shift));
}

void AppendChunk(std::string& png, std::string_view type, std::string_view data) {
    AppendBigEndian(png, static_cast<std::uint32_t>(data.size()));
    const size_t start = png.size();
    png.append(type).append(data);
    AppendBigEndian(png, Crc(std::string_view(png).substr(start)));
}

}  // namespace

std::string EncodePng(Vec2i size, const RowReader& readRow) {
    if (size.x <= 0 || size.y <= 0) throw std::runtime_error("cannot encode the picture");
    // Each line begins with the byte that names its filter. The lines are filtered from the bottom up, in place, so
    // that the line above each is still as it was read.
    const size_t length = size_t{Channels} * size.x, lineLength = length + 1;
    std::vector<std::uint8_t> lines(lineLength * size.y);
    for (int row = 0; row < size.y; ++row) readRow(row, &lines[lineLength * row + 1]);
    for (size_t row = size.y; row-- > 0;)
        FilterLine(&lines[lineLength * row + 1], row > 0 ? &lines[lineLength * (row - 1) + 1] : nullptr, length);

    int compressedLength = 0;
    const std::unique_ptr<unsigned char, void (*)(void*)> compressed(
        stbi_zlib_compress(lines.data(), static_cast<int>(lines.size()), &compressedLength, Effort), std::free);
    if (!compressed) throw std::runtime_error("cannot encode the picture");
    lines = {};

    std::string header;
    AppendBigEndian(header, size.x);
    AppendBigEndian(header, size.y);
    // Eight bits for each of red, green, blue and alpha; deflate; adaptive filters; not interlaced.
    header.append({8, 6, 0, 0, 0});
    std::string png = "\x89PNG\r\n\x1a\n";
    // Each of the three chunks adds its length, type and check, twelve bytes.
    constexpr size_t ChunkFrame = 12;
    png.reserve(png.size() + 3 * ChunkFrame + header.size() + static_cast<size_t>(compressedLength));
    AppendChunk(png, "IHDR", header);
    AppendChunk(png, "IDAT", {reinterpret_cast<const char*>(compressed.get()), static_cast<size_t>(compressedLength)});
    AppendChunk(png, "IEND", {});
    return png;
}

Picture Picture::FromPng(std::string_view bytes, std::string_view name) {
    Picture picture;
    const std::unique_ptr<stbi_uc, void (*)(void*)> decoded(
        stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()),
                              &picture.size.x, &picture.size.y, nullptr, 4),
        stbi_image_free);
    if (!decoded) throw ContentError(fmt::format("{} is missing or not a picture", name));
    const size_t stride = static_cast<size_t>(picture.size.x) * 4;
    picture.pixels.reserve(stride * picture.size.y);
    for (size_t row = picture.size.y; row > 0; --row)
        picture.pixels.insert(picture.pixels.end(), decoded.get() + (row - 1) * stride, decoded.get() + row * stride);
    return picture;
}

std::string Picture::ToPng() const {
    if (pixels.size() != size_t{4} * size.x * size.y) throw std::runtime_error("cannot encode the picture");
    const size_t stride = size_t{4} * size.x;
    return EncodePng(size, [&](int rowFromTop, std::uint8_t* to) {
        std::copy_n(&pixels[stride * (size.y - 1 - rowFromTop)], stride, to);
    });
}

Color Picture::At(Vec2i point) const {
    if (point.x < 0 || point.y < 0 || point.x >= size.x || point.y >= size.y)
        throw std::out_of_range("the point lies outside the picture");
    const std::uint8_t* pixel = &pixels[(static_cast<size_t>(point.y) * size.x + point.x) * 4];
    return Color::FromBytes(pixel[0], pixel[1], pixel[2], pixel[3]);
}

}  // namespace loam

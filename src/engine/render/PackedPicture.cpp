#include "engine/render/PackedPicture.h"

#include <memory>

#include <zstd.h>

#include "engine/core/Errors.h"
#include "engine/resources/Resources.h"

namespace loam {
namespace {

// The width and the height, two bytes each with the low one first. A Zstandard frame follows.
constexpr size_t HeaderSize = 4;
constexpr int RowsPerBand = 16;
// The reader needs a buffer of two to this power.
constexpr int WindowLog = 18;
constexpr int Effort = 9;

size_t RowBytes(Vec2i size) {
    return size_t{4} * size.x;
}

}  // namespace

std::string PackedPicture::Pack(Picture picture) {
    for (auto pixel = picture.pixels.begin(); pixel != picture.pixels.end(); pixel += 4)
        for (int i = 0; i < 3; ++i) pixel[i] = static_cast<std::uint8_t>((pixel[i] * pixel[3] + 127) / 255);

    std::string file(HeaderSize + ZSTD_compressBound(picture.pixels.size()), '\0');
    for (int i = 0; i < 4; ++i) file[i] = static_cast<char>(picture.size[i / 2] >> i % 2 * 8);
    const std::unique_ptr<ZSTD_CCtx, decltype(&ZSTD_freeCCtx)> packer(ZSTD_createCCtx(), ZSTD_freeCCtx);
    ZSTD_CCtx_setParameter(packer.get(), ZSTD_c_compressionLevel, Effort);
    ZSTD_CCtx_setParameter(packer.get(), ZSTD_c_windowLog, WindowLog);
    const size_t length = ZSTD_compress2(packer.get(), &file[HeaderSize], file.size() - HeaderSize,
                                         picture.pixels.data(), picture.pixels.size());
    if (ZSTD_isError(length)) throw std::runtime_error(ZSTD_getErrorName(length));
    return file.substr(0, HeaderSize + length);
}

PackedPicture::PackedPicture(std::string resource)
    : m_Resource(std::move(resource)), m_File(Resources::Read(m_Resource).value_or("")) {
    if (m_File.size() <= HeaderSize) Fail();
    for (int i = 0; i < 4; ++i) m_Size[i / 2] |= static_cast<std::uint8_t>(m_File[i]) << i % 2 * 8;
    if (ZSTD_getFrameContentSize(&m_File[HeaderSize], m_File.size() - HeaderSize) != RowBytes(m_Size) * m_Size.y)
        Fail();
}

void PackedPicture::ReadBands(const OnBand& onBand) const {
    const std::unique_ptr<ZSTD_DCtx, decltype(&ZSTD_freeDCtx)> reader(ZSTD_createDCtx(), ZSTD_freeDCtx);
    std::vector<std::uint8_t> band(RowBytes(m_Size) * RowsPerBand);
    ZSTD_inBuffer in{m_File.data(), m_File.size(), HeaderSize};
    for (int row = 0; row < m_Size.y; row += RowsPerBand) {
        const int rows = std::min(RowsPerBand, m_Size.y - row);
        ZSTD_outBuffer out{band.data(), RowBytes(m_Size) * rows, 0};
        // One call either fills the band or uses up the file.
        if (ZSTD_isError(ZSTD_decompressStream(reader.get(), &out, &in)) || out.pos < out.size) Fail();
        onBand(row, rows, band.data());
    }
}

Picture PackedPicture::ReadWhole() const {
    Picture picture{m_Size};
    ReadBands([&](int, int rows, const std::uint8_t* pixels) {
        picture.pixels.insert(picture.pixels.end(), pixels, pixels + RowBytes(m_Size) * rows);
    });
    return picture;
}

void PackedPicture::Fail() const {
    throw ContentError(m_Resource + " is missing or not a picture");
}

}  // namespace loam

/*
 * Tests the PNG encoder by reading its output back, by comparing it byte for byte with what
 * stb_image_write produces, and by watching how it asks for rows. One generated picture, the same
 * in each run for a given size, feeds the first two tests.
 */
#include <random>

#include <gmock/gmock.h>
#include <stb_image_write.h>

#include "engine/render/Picture.h"

namespace loam {
namespace {

// Noise, flat stretches, ramps and a stripe of clear pixels, so that every filter is the best for some line.
Picture Sample(Vec2i size) {
    Picture picture{size, {}};
    std::mt19937 random(7);
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            // Bands of five rows take turns: noise, a ramp along x, rows of one value, and mixed
            // colours whose alpha is 0 in the middle column. Those clear pixels keep their
            // colours, so an encoder that dropped them would fail the round trip.
            const int kind = (y / 5) % 4;
            const auto noise = static_cast<std::uint8_t>(random());
            const std::uint8_t values[] = {noise, static_cast<std::uint8_t>(x * 3 + y),
                                           static_cast<std::uint8_t>(y * 7),
                                           static_cast<std::uint8_t>(x == size.x / 2 ? 0 : 200)};
            for (int channel = 0; channel < 4; ++channel)
                picture.pixels.push_back(kind == 3 && channel < 3 ? values[(channel + x) % 3] : values[kind]);
        }
    }
    return picture;
}

TEST(Pictures, APngHoldsThePixelsWithTheBottomRowLast) {
    for (const Vec2i& size : {Vec2i(1, 1), Vec2i(67, 41), Vec2i(300, 3), Vec2i(2, 90)}) {
        const Picture picture = Sample(size);
        const Picture read = Picture::FromPng(picture.ToPng(), "sample");
        EXPECT_EQ(read.size, size);
        EXPECT_EQ(read.pixels, picture.pixels) << size.x << " x " << size.y;
    }
}

TEST(Pictures, APngIsWrittenAsThePictureLibraryWritesIt) {
    const Picture picture = Sample({67, 41});
    std::string expected;
    const int stride = picture.size.x * 4;
    // Pictures store the bottom row first, so the library starts at the last row, byte 10720 of
    // 10988, and walks back with a negative stride.
    stbi_write_png_to_func([](void* to, void* bytes,
                              int count) { static_cast<std::string*>(to)->append(static_cast<char*>(bytes), count); },
                           &expected, picture.size.x, picture.size.y, 4,
                           &picture.pixels[picture.pixels.size() - stride], -stride);
    EXPECT_EQ(picture.ToPng(), expected);
}

TEST(Pictures, EncodingAsksForEachRowOnceFromTheTop) {
    std::vector<int> asked;
    EncodePng({3, 4}, [&](int row, std::uint8_t* pixels) {
        asked.push_back(row);
        std::fill_n(pixels, 12, static_cast<std::uint8_t>(row * 60));
    });
    EXPECT_THAT(asked, testing::ElementsAre(0, 1, 2, 3));
    EXPECT_THROW(EncodePng({0, 4}, [](int, std::uint8_t*) {}), std::runtime_error);
}

}  // namespace
}  // namespace loam

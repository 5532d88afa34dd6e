/*
 * Packs pictures of noise, lays them over the resources under made-up names, and checks that
 * reading several together gives the same bytes as reading each alone with ReadWhole. ReadTogether
 * joins the bands that the callback receives into whole pictures, so the tests can compare them
 * byte for byte. A resource has to be in place before its picture is opened by name.
 */
#include <map>

#include "engine/core/Errors.h"
#include "engine/render/PackedPicture.h"
#include "engine/resources/Resources.h"
#include "support/EngineTest.h"

namespace loam {
namespace {

using PackedPictureTest = EngineTest;

// Noise, so that no band unpacks like another.
Picture Noise(Vec2i size, unsigned seed) {
    Picture picture{size, std::vector<std::uint8_t>(size_t{4} * size.x * size.y)};
    // The unsigned seed wraps around on overflow, which is well defined. The byte comes from bits
    // 16 to 23, as the lowest bits of such a generator repeat after a few steps.
    for (std::uint8_t& byte : picture.pixels)
        byte = static_cast<std::uint8_t>((seed = seed * 1103515245 + 12345) >> 16);
    return picture;
}

// Each picture put together from its bands, which must come in order.
std::map<size_t, std::vector<std::uint8_t>> ReadTogether(std::span<const PackedPicture> pictures,
                                                         std::vector<std::exception_ptr>* errors = nullptr) {
    std::map<size_t, std::vector<std::uint8_t>> read;
    std::map<size_t, int> nextRow;
    const auto found = PackedPicture::ReadBandsTogether(
        pictures, [&](size_t picture, int firstRow, int rows, const std::uint8_t* pixels) {
            // A picture's entry starts at 0 and moves to the end of each band, so a gap, a repeat
            // or a swap within a picture fails here. Bands of different pictures may mix. The maps
            // have no lock, so this relies on the callback running one call at a time.
            EXPECT_EQ(firstRow, nextRow[picture]) << picture;
            nextRow[picture] = firstRow + rows;
            const size_t bytes = size_t{4} * pictures[picture].Size().x * rows;
            read[picture].insert(read[picture].end(), pixels, pixels + bytes);
        });
    if (errors) *errors = found;
    return read;
}

TEST_F(PackedPictureTest, PicturesReadTogetherMatchThoseReadAlone) {
    // More pictures than threads, of several widths, with bands enough to fill a ring many times and a short last one.
    const std::vector<Vec2i> sizes = {{64, 200}, {3, 1}, {130, 97}, {512, 64}, {17, 333}, {1, 16}, {256, 255}};
    std::vector<PackedPicture> pictures;
    for (size_t i = 0; i < sizes.size(); ++i) {
        Resources::Overlay("picture" + std::to_string(i), PackedPicture::Pack(Noise(sizes[i], i + 1)));
        pictures.emplace_back("picture" + std::to_string(i));
    }
    const auto read = ReadTogether(pictures);
    // at throws if a picture gave no band at all, where operator[] would quietly add an empty one.
    for (size_t i = 0; i < sizes.size(); ++i) EXPECT_EQ(read.at(i), pictures[i].ReadWhole().pixels) << i;
}

TEST_F(PackedPictureTest, APictureReadBlueFirstHasItsRedAndBlueSwapped) {
    Resources::Overlay("noise", PackedPicture::Pack(Noise({37, 50}, 3)));
    std::vector<std::uint8_t> expected = PackedPicture("noise").ReadWhole().pixels;
    // In each group of four bytes the first and third change places, so 1, 2, 3, 4 becomes 3, 2,
    // 1, 4.
    for (size_t i = 0; i < expected.size(); i += 4) std::swap(expected[i], expected[i + 2]);
    const std::vector pictures{PackedPicture("noise", PackedPicture::Order::BlueFirst)};
    EXPECT_EQ(pictures[0].ReadWhole().pixels, expected);
    EXPECT_EQ(ReadTogether(pictures).at(0), expected);
}

TEST_F(PackedPictureTest, ADamagedPictureFailsAloneAndAnEscapingErrorStopsTheReads) {
    std::string damaged = PackedPicture::Pack(Noise({200, 200}, 7));
    damaged.resize(damaged.size() / 2);
    Resources::Overlay("damaged", damaged);
    Resources::Overlay("whole", PackedPicture::Pack(Noise({200, 200}, 8)));
    // The damaged one stands between two whole ones, so its failure must spoil neither the picture
    // before it nor the one after. There is one error slot per picture, left null when it was
    // read.
    const std::vector<PackedPicture> pictures = {PackedPicture("whole"), PackedPicture("damaged"),
                                                 PackedPicture("whole")};

    std::vector<std::exception_ptr> errors;
    const auto read = ReadTogether(pictures, &errors);
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_FALSE(errors[0] || errors[2]);
    EXPECT_THROW(std::rethrow_exception(errors[1]), ContentError);
    EXPECT_EQ(read.at(0), pictures[0].ReadWhole().pixels);
    EXPECT_EQ(read.at(2), read.at(0));

    // An error thrown by the callback is not stored in a slot but leaves the call. The count
    // staying at 5 shows that no band is handed out after it.
    int bands = 0;
    EXPECT_THROW(PackedPicture::ReadBandsTogether(pictures,
                                                  [&](size_t, int, int, const std::uint8_t*) {
                                                      if (++bands == 5) throw std::runtime_error("no room");
                                                  }),
                 std::runtime_error);
    EXPECT_EQ(bands, 5);
}

}  // namespace
}  // namespace loam

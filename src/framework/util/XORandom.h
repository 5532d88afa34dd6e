// The xorshift-128 generator behind everything that must repeat from a seed. Saved maps, the tutorial's board and the
// keys depend on every step, bound and order of draws here, biases included: change none of them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <stdexcept>
#include <utility>

namespace loam {

class XORandom {
public:
    static constexpr std::uint32_t DefSeedX = 0x9E3779B9, DefSeedY = 0x7F4A7C15, DefSeedZ = 0x2545F502;

    // Seeded from the clock.
    XORandom();
    explicit XORandom(int seed) : XORandom(DefSeedX, DefSeedY, DefSeedZ, static_cast<std::uint32_t>(seed)) {}
    XORandom(std::uint32_t x, std::uint32_t y, std::uint32_t z, std::uint32_t w) : m_X(x), m_Y(y), m_Z(z), m_W(w) {}

    // Starts again, as the constructor with the same arguments does.
    template <class... Seeds>
    XORandom& Srand(Seeds... seeds) {
        return *this = XORandom(seeds...);
    }
    std::uint32_t SeedW() const { return m_W; }

    std::uint32_t NextUInt();
    int NextInt() { return static_cast<int>(NextUInt()); }
    // From min to max - 1. An empty range gives min and does not draw.
    int Range(int min, int max);
    // From min to max, both included.
    float Range(float min, float max);

    // Shuffles `length` elements from `index` on; a length of 0 or less stands for the array's length.
    template <class Array>
    void ShuffleArray(Array& array, int index = 0, int length = 0) {
        const int size = static_cast<int>(std::size(array));
        const int end = index + std::min(size - index, length > 0 ? length : size);
        for (int i = index; i < end; ++i) std::swap(array[i], array[Range(index, end)]);
    }

    // The generator for draws that need not repeat, seeded once a run from Environment::randomSeed.
    static XORandom& Shared();
    static int RandRange(int min, int max) { return Shared().Range(min, max); }
    static float RandRange(float min, float max) { return Shared().Range(min, max); }
    template <class Array>
    static void Shuffle(Array& array, int index = 0, int length = 0) {
        Shared().ShuffleArray(array, index, length);
    }

private:
    std::uint32_t m_X, m_Y, m_Z, m_W;
};

namespace detail {
inline int DrawIndex(size_t size, XORandom& rand, int startIndex) {
    if (size == 0) throw std::out_of_range("cannot draw from an empty list");
    const int count = static_cast<int>(size);
    return rand.Range(std::clamp(startIndex, 0, count - 1), count);
}
}  // namespace detail

// A copy of a random element. Drawing from an empty list throws std::out_of_range.
template <class List>
auto GetXORandom(const List& list, XORandom& rand = XORandom::Shared(), int startIndex = 0) {
    return list[detail::DrawIndex(std::size(list), rand, startIndex)];
}

// Draws an element and removes it from the list.
template <class List>
auto PickXORandom(List& list, XORandom& rand = XORandom::Shared(), int startIndex = 0) {
    const auto place = list.begin() + detail::DrawIndex(list.size(), rand, startIndex);
    auto picked = std::move(*place);
    list.erase(place);
    return picked;
}

template <class List>
void XORShuffle(List& list, XORandom& rand = XORandom::Shared(), int startIndex = 0) {
    if (!std::empty(list)) rand.ShuffleArray(list, std::clamp(startIndex, 0, static_cast<int>(std::size(list)) - 1));
}

}  // namespace loam

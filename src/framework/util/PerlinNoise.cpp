/*
 * Computes gradient noise on a lattice of unit cubes. Each coordinate becomes an Axis with its two
 * lattice lines, the offsets from them and a blend weight. Noise hashes the cube's eight corners
 * through the permutation table, takes a gradient value at each and blends these along x, then y,
 * then z. OctaveNoise adds up such layers. The only state is the repeat period, so equal inputs
 * and period give equal results.
 */
#include "framework/util/PerlinNoise.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/core/Math.h"

namespace loam {
namespace {

constexpr std::array<std::uint8_t, 256> Permutation = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,  69,  142,
    8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,  94,  252, 219, 203,
    117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136, 171, 168, 68,  175, 74,  165,
    71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,
    55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,
    18,  169, 200, 196, 135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250,
    124, 123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189,
    28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,
    129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,
    242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114,
    67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};
// Proves at compile time that the 256 bytes are all different, so each value from 0 to 255 occurs
// exactly once.
static_assert([] {
    auto sorted = Permutation;
    std::ranges::sort(sorted);
    return std::ranges::adjacent_find(sorted) == sorted.end();
}());

// One coordinate: the lattice lines on both sides of it, and where it lies between them.
struct Axis {
    Axis(float value, int repeat) {
        if (repeat > 0) value = std::fmod(value, static_cast<float>(repeat));
        const int whole = static_cast<int>(value);
        cell[0] = whole & 255;
        cell[1] = repeat > 0 ? (cell[0] + 1) % repeat : cell[0] + 1;
        const float t = value - static_cast<float>(whole);
        offset = {t, t - 1};
        // Rises from 0 to 1 with zero slope and curvature at both ends, so neighbouring cells join
        // without a visible crease.
        fade = t * t * t * (t * (t * 6 - 15) + 10);
    }

    std::array<int, 2> cell;
    std::array<float, 2> offset;
    float fade;
};

int Hash(int index) {
    // Callers add a cell to an earlier hash, so the index can pass 255 and has to wrap.
    return Permutation[index & 255];
}

float Gradient(int hash, float x, float y, float z) {
    // Dot products with the twelve directions to a cube's edges; four of them appear twice to fill
    // sixteen places, so the low four bits can choose without a division.
    const float sums[] = {x + y, -x + y, x - y, -x - y, x + z, -x + z, x - z, -x - z,
                          y + z, -y + z, y - z, -y - z, y + x, -y + z, y - x, -y - z};
    return sums[hash & 15];
}

}  // namespace

float PerlinNoise::Noise(float x, float y, float z) const {
    const Axis ax(x, m_Repeat), ay(y, m_Repeat), az(z, m_Repeat);
    const auto corner = [&](int i, int j, int k) {
        // Chaining the hashes makes the result depend on the order of the coordinates, so swapped
        // cells generally differ.
        return Gradient(Hash(Hash(Hash(ax.cell[i]) + ay.cell[j]) + az.cell[k]), ax.offset[i], ay.offset[j],
                        az.offset[k]);
    };
    const auto edge = [&](int j, int k) { return Lerp(corner(0, j, k), corner(1, j, k), ax.fade); };
    const auto face = [&](int k) { return Lerp(edge(0, k), edge(1, k), ay.fade); };
    // Moves the blend from around zero to around one half; at whole coordinates the offsets cancel
    // out and the result is exactly 0.5.
    return (Lerp(face(0), face(1), az.fade) + 1) / 2;
}

float PerlinNoise::OctaveNoise(float x, float y, float z, int octaves, float persistence) const {
    float sum = 0, weights = 0, frequency = 1, weight = 1;
    for (int i = 0; i < octaves; ++i) {
        sum += Noise(x * frequency, y * frequency, z * frequency) * weight;
        weights += weight;
        weight *= persistence;
        frequency *= 2;
    }
    // Dividing by the weights keeps the range of a single layer: persistence 0.5 over three
    // octaves divides by 1.75. Without octaves it would be 0 / 0, hence the zero.
    return octaves > 0 ? sum / weights : 0;
}

}  // namespace loam

// Improved lattice noise in single precision. Cells are found by truncation, so the noise runs from 0 to 1 only at
// coordinates of 0 or more; the terrain relies on these exact values.
#pragma once

namespace loam {

class PerlinNoise {
public:
    // The period after which the noise repeats; 0 or less for none.
    explicit PerlinNoise(int repeat = -1) : m_Repeat(repeat) {}

    int noiseRepeat() const { return m_Repeat; }
    void SetNoiseRepeat(int repeat) { m_Repeat = repeat; }

    float Noise(float x, float y, float z) const;
    float Noise2D(float x, float y, float seed = 0) const { return Noise(x, y, seed); }
    float Noise1D(float x, float t = 0) const { return Noise(x, t, 0); }
    // The mean of layers of doubling frequency, each weighing `persistence` times the one before.
    float OctaveNoise(float x, float y, float z, int octaves, float persistence) const;

private:
    int m_Repeat;
};

}  // namespace loam

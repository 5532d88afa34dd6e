// The monkey's own randomness, apart from the game's. The same seed gives the same throws with any library.
#pragma once

#include <iterator>
#include <random>

namespace loam::playtest {

class Dice {
public:
    explicit Dice(std::uint32_t seed) : m_Engine(seed) {}

    int Below(size_t count) { return static_cast<int>(m_Engine() % count); }
    bool Chance(int percent) { return Below(100) < percent; }
    float Between(float min, float max) { return min + (max - min) * static_cast<float>(Below(1001)) / 1000; }

    template <class List>
    const auto& Pick(const List& list) {
        return *std::next(std::begin(list), Below(std::size(list)));
    }
    template <class T>
    T Pick(std::initializer_list<T> list) {
        return Pick<std::initializer_list<T>>(list);
    }

private:
    std::mt19937 m_Engine;
};

}  // namespace loam::playtest

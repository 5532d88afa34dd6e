// Authored values that vary: by chance, or over a life.
#pragma once

#include <stdexcept>
#include <vector>

#include "engine/core/Strings.h"
#include "engine/scene/Fields.h"

namespace loam {

// Written "least most", or as one number.
struct Range {
    static Range Parse(std::string_view text) {
        Vec2 ends;
        if (Split(text).size() == 1) {
            ParseValue(Trim(text), ends.x);
            ends.y = ends.x;
        } else {
            ParseValue(text, ends);
        }
        return {ends.x, ends.y};
    }

    float min = 0, max = min;
};

// Written "0:value 0.3:value 1:value" with rising times. It runs straight from key to key and is level beyond them.
template <class T>
class Curve {
public:
    Curve() = default;
    explicit Curve(T constant) : m_Keys{{0, constant}} {}

    static Curve Parse(std::string_view text) {
        Curve curve;
        curve.m_Keys.clear();
        for (const std::string_view written : Split(text)) {
            const auto parts = Split(written, ":");
            if (parts.size() != 2) throw std::invalid_argument("a key is written time:value");
            Key key;
            ParseValue(parts[0], key.time);
            ParseValue(parts[1], key.value);
            if (!curve.m_Keys.empty() && key.time < curve.m_Keys.back().time)
                throw std::invalid_argument("the keys' times must rise");
            curve.m_Keys.push_back(key);
        }
        if (curve.m_Keys.empty()) throw std::invalid_argument("a curve needs a key");
        return curve;
    }

    T At(float time) const {
        const auto next = std::ranges::upper_bound(m_Keys, time, {}, &Key::time);
        if (next == m_Keys.begin()) return next->value;
        const Key& last = *std::prev(next);
        if (next == m_Keys.end()) return last.value;
        return Lerp(last.value, next->value, (time - last.time) / (next->time - last.time));
    }

private:
    struct Key {
        float time = 0;
        T value{};
    };
    std::vector<Key> m_Keys{Key()};
};

}  // namespace loam

// The random steps of one burst. Each burst leaves out some kinds of step and has a pace of its own, because faults
// that hide in an even mix come out when a few kinds crowd together.
#pragma once

#include "Hands.h"

namespace loam::playtest {

class Mischief {
public:
    explicit Mischief(Hands& hands);

    void Step();

private:
    Hands& m_Hands;
    // Each kind of step, as many times as its weight.
    std::vector<void (*)(Hands&)> m_Bag;
    float m_LongestPause;
};

}  // namespace loam::playtest

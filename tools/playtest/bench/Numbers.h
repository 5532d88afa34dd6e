// How well the damage numbers of a battle can be read.
#pragma once

namespace loam::playtest {

// Counts the damage numbers on the screen, and those among them whose box on the screen, of the text and the mark of a
// special hit beside it, overlaps another's, and those that hide the face of a figure, their own target's too.
class NumberOverlap {
public:
    // Looks at the numbers that the frame just made shows; none outside a battle.
    void Sample();
    // Of all numbers counted, the share that overlapped another, in percent; 0 when there were none.
    double Percent() const;
    int Drawn() const { return m_Drawn; }
    int Overlapping() const { return m_Overlapping; }
    // Of all numbers counted, the share that hid a living figure's face, in percent; 0 when there were none.
    double OnFacesPercent() const;
    int OnFaces() const { return m_OnFaces; }
    // Counts another's numbers as these.
    void Add(int drawn, int overlapping, int onFaces) {
        m_Drawn += drawn;
        m_Overlapping += overlapping;
        m_OnFaces += onFaces;
    }

private:
    int m_Drawn = 0, m_Overlapping = 0, m_OnFaces = 0;
};

}  // namespace loam::playtest

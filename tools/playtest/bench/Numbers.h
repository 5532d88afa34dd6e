// How well the damage numbers of a battle can be read.
#pragma once

#include <map>

namespace loam {
class DamageEffect;
}

namespace loam::playtest {

// Counts the damage numbers on the screen, and those among them whose box on the screen, of the text and the mark of a
// special hit beside it, overlaps another's, and those that hide the face of a figure, their own target's too; and, of
// the numbers as they begin to show or show again over a figure, those that begin far from its head, and those that
// stand far from it halfway through their show, when the player reads them.
class NumberOverlap {
public:
    // Looks at the numbers that the frame just made shows; none outside a battle.
    void Sample();
    // Of all numbers counted, the share that overlapped another, in percent; 0 when there were none.
    double Percent() const;
    int Drawn() const { return m_Drawn; }
    int Overlapping() const { return m_Overlapping; }
    // Of all numbers counted, the share that stood partly past a side of the screen, as the bent picture shows them,
    // in percent; 0 when there were none.
    double CutPercent() const;
    int Cut() const { return m_Cut; }
    // Of all numbers counted, the share that hid a living figure's face, in percent; 0 when there were none.
    double OnFacesPercent() const;
    int OnFaces() const { return m_OnFaces; }
    // Of the numbers that began over a figure that showed, the share whose middle stood further than FarPx from the
    // middle of the top of their target's drawn box in their first frame, in percent; 0 when none began.
    double FarPercent() const;
    int Begun() const { return m_Begun; }
    int Far() const { return m_Far; }
    // Of the numbers that lived to half their show over a figure that showed, the share whose middle then stood further
    // than FarPx from the middle of the top of their target's drawn box, in percent; 0 when none did.
    double FarHalfwayPercent() const;
    int Halfway() const { return m_Halfway; }
    int FarHalfway() const { return m_FarHalfway; }
    // Counts another's numbers as these.
    void Add(int drawn, int overlapping, int onFaces, int begun, int far, int halfway, int farHalfway, int cut) {
        m_Drawn += drawn;
        m_Overlapping += overlapping;
        m_OnFaces += onFaces;
        m_Begun += begun;
        m_Far += far;
        m_Halfway += halfway;
        m_FarHalfway += farHalfway;
        m_Cut += cut;
    }

    static constexpr float FarPx = 60;

private:
    int m_Drawn = 0, m_Overlapping = 0, m_OnFaces = 0, m_Begun = 0, m_Far = 0, m_Halfway = 0, m_FarHalfway = 0,
        m_Cut = 0;
    // When each number last began, to tell its first frame, and whether it has been measured halfway since.
    struct Show {
        double begun = 0;
        bool isHalfwaySeen = false;
    };
    std::map<const DamageEffect*, Show> m_Shows;
};

}  // namespace loam::playtest

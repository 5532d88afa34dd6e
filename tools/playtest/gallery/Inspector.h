// Collects what is wrong with the screens of a running game. The same finding counts once, however often it is seen.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace loam::playtest {

class Inspector {
public:
    // Hears of missing texts and sprites until the running Engine ends, which must be before this object does.
    void Listen();
    // Checks every active label for overflow, missing glyphs, and keys, placeholders or tags shown raw.
    void ReadLabels();
    // Measures the letters of every label that can be seen, in interface pixels: the canvas's reference size is
    // 720 x 1280. Each label under the size that the interface promises is a finding.
    void MeasureLabels();
    // Makes a finding of each label in a picture whose lines part a name where the name may not part: a name of a
    // guard, hero, enemy, skill, item, area or box of the current language, in a label that is marked as holding a
    // name or that the name makes up half of at least.
    void ReadNames();
    // Makes a finding of each two labels in a picture whose lines share part of the screen, as a caption that runs into
    // its neighbour's. Only labels on one layer are compared, outside any popup or in the same popup or panel that
    // fades in as one, since such a layer is meant to cover what lies beneath it; a label within another's object is
    // its part, and one beneath a picture that takes touches is hidden by it.
    void SeparateLabels();
    // Remembers which popups the scenes hold, and which of them are showing.
    void NotePopups();
    // Makes a finding of each popup that never showed.
    void NoteUnseenPopups();
    void Note(std::string_view kind, std::string_view detail);

    static constexpr float SmallestTextPx = 22;

    // "<kind> <detail>" on each line; the smallest letters measured come as "smallest_text_px <size> <label>".
    std::string Findings() const;

private:
    const std::vector<std::u32string>& Names();

    std::set<std::string> m_Findings, m_Popups, m_SeenPopups;
    float m_SmallestPx = 0;
    std::string m_SmallestLabel;
    int m_NamesLanguage = -1;
    std::vector<std::u32string> m_Names;
};

}  // namespace loam::playtest

// Collects what is wrong with the screens of a running game. The same finding counts once, however often it is seen.
#pragma once

#include <set>
#include <string>
#include <string_view>

namespace loam::playtest {

class Inspector {
public:
    // Hears of missing texts and sprites until the running Engine ends, which must be before this object does.
    void Listen();
    // Checks every active label for overflow, missing glyphs, and keys, placeholders or tags shown raw.
    void ReadLabels();
    // Remembers which popups the scenes hold, and which of them are showing.
    void NotePopups();
    // Makes a finding of each popup that never showed.
    void NoteUnseenPopups();
    void Note(std::string_view kind, std::string_view detail);

    // "<kind> <detail>" on each line.
    std::string Findings() const;

private:
    std::set<std::string> m_Findings, m_Popups, m_SeenPopups;
};

}  // namespace loam::playtest

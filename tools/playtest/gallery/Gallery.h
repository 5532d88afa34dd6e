// Plays every tour, a script that pictures some screens, once for each language and screen shape, and counts the faults
// that a player could see. A pass leaves <folder>/<pass>/<tour>/<picture>.png, a contact sheet <tour>.png beside each
// tour's folder, and findings.txt.
#pragma once

#include <string>
#include <vector>

namespace loam::playtest {

struct GalleryOptions {
    std::string folder, scriptFolder = "tests/gallery";
    // All when empty.
    std::vector<std::string> tours, passes;
    int jobs = 1;
};

// Prints each fault and then the figures. Gives the exit status: 0 when every tour ran through and found no fault.
int RunGallery(const GalleryOptions& options);

}  // namespace loam::playtest

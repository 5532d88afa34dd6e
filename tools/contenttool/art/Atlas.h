// Paints drawings and packs them into as few and as small pages as they need.
#pragma once

#include "Drawing.h"

namespace loam {

struct Atlas {
    struct File {
        std::string path, content;
    };

    // The pages, their masks and the index that Sprite reads. Throws ContentError.
    std::vector<File> Build() const;
    // Differs whenever Build would give something else.
    std::string Fingerprint() const;

    std::string name;
    // Pixels around each sprite that repeat its edge.
    int padding = 2;
    bool hasMipmaps = false;
    bool hasMask = false;
    std::vector<Drawing> drawings;
};

}  // namespace loam

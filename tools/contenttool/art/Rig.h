// Turns a cut-out figure into sprites and an object template.
#pragma once

#include "Drawing.h"

namespace loam {

struct Rig {
    // Throws ContentError with file and line.
    static Rig Read(const std::string& name, const SvgFile& file);

    // One for each painted bone, and the portrait.
    std::vector<Drawing> drawings;
    std::string templateXml;
};

}  // namespace loam

// A page of captioned entries, set in rows from the top left and standing on their row's baseline.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"

namespace loam {

// A sprite in its place. The transform takes the sprite's Bounds to pixels, with y up.
struct Stamp {
    const Sprite* sprite = nullptr;
    Mat4 transform{1};
    float alpha = 1;
};

// Around all the stamps and the origin.
Rect BoundsOf(const std::vector<Stamp>& stamps);

class Sheet {
public:
    enum class Style { Colors, Silhouettes };

    Sheet(int width, const Color& paper) : m_Width(width), m_Paper(paper) {}

    // `bounds` is the room that the entry takes.
    void Add(std::string caption, std::vector<Stamp> stamps, const Rect& bounds);
    void EndRow();
    void Write(const std::filesystem::path& file, Style style = Style::Colors);

private:
    struct Entry {
        std::string caption;
        std::vector<Stamp> stamps;
        Rect bounds;
        // The middle of its lower edge.
        Vec2 foot;
    };

    int m_Width;
    Color m_Paper;
    std::vector<Entry> m_Entries;
    size_t m_RowStart = 0;
    Vec2 m_Pen{0};
};

}  // namespace loam

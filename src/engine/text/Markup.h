// The tags of rich text: <color=#rrggbb[aa]>, <size=N> and <b> with their closing tags, <sprite name="emoji_x"> and
// <ruby=reading>base</ruby>. Anything else between angle brackets is plain text, and so is all of a text that has
// passed through Escape.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"

namespace loam {

struct Markup {
    // Stands for a sprite tag among the characters.
    static constexpr char32_t SpriteCharacter = U'\uFFFC';
    // Invisible, of no width, and a place where a line may break.
    static constexpr std::string_view ZeroWidthSpace = "\u200B";
    // Invisible, of no width, and never a place where a line may break.
    static constexpr std::string_view WordJoiner = "\u2060";
    static constexpr char32_t WordJoinerCharacter = U'\u2060';

    struct Style {
        std::optional<Color> color;
        // 0 is the label's own.
        float size = 0;
        bool isBold = false;
        const Sprite* sprite = nullptr;
    };
    struct Ruby {
        int begin = 0, end = 0;
        std::u32string reading;
    };

    static Markup Parse(std::string_view source);
    // A text from outside the game (a name, a path) that shows as it is written: an invisible space after each '<'
    // keeps any tag in it from being read as one.
    static std::string Escape(std::string_view text);
    // The characters from `begin` up to `end` as a text of their own, inside the tags that are open there.
    static std::string Slice(std::string_view source, int begin, int end);

    std::u32string characters;
    // One for each character.
    std::vector<Style> styles;
    std::vector<Ruby> rubies;
};

}  // namespace loam

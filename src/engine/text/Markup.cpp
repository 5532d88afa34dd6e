/*
 * Reads rich text by splitting the source into characters and the tags open around them. ReadTag
 * recognises a single tag, and Walk keeps the list of open ones and reports each character with
 * its bytes. Parse and Slice both build on Walk, so a position counted in one means the same
 * character in the other. Whatever is not a known, well-formed tag stays in the text as plain
 * characters.
 */
#include "engine/text/Markup.h"

#include <charconv>
#include <utility>

#include <fmt/core.h>

#include "engine/text/Utf8.h"

namespace loam {
namespace {

// All three views point into the source, which must outlive the tag.
struct Tag {
    // With its brackets.
    std::string_view source;
    std::string_view name, value;
    bool isClosing = false;
    std::optional<Color> color;
    float size = 0;
};

template <class T>
bool ReadNumber(std::string_view text, T& number, auto... base) {
    // The number has to fill the whole text: "12px" is refused, and so is an empty one.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number, base...);
    return error == std::errc() && end == text.data() + text.size();
}

std::optional<Color> ReadColor(std::string_view text) {
    std::uint32_t bits = 0;
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#' || !ReadNumber(text.substr(1), bits, 16)) return {};
    // Without an alpha the colour is opaque: #336699 becomes 0x336699ff.
    if (text.size() == 7) bits = bits << 8 | 0xff;
    return Color::FromBytes(bits >> 24, bits >> 16 & 0xff, bits >> 8 & 0xff, bits & 0xff);
}

// The tag that the text begins with, if it is one of ours.
std::optional<Tag> ReadTag(std::string_view text) {
    const size_t close = text.starts_with('<') ? text.find('>') : text.npos;
    if (close == text.npos) return {};
    Tag tag{text.substr(0, close + 1)};
    tag.isClosing = text[1] == '/';
    const std::string_view inside = text.substr(0, close).substr(tag.isClosing ? 2 : 1);
    tag.name = inside.substr(0, inside.find('='));
    // A tag without "=" has no value; the limit keeps the start from passing the end.
    tag.value = inside.substr(std::min(tag.name.size() + 1, inside.size()));
    if (tag.value.size() >= 2 && tag.value.front() == '"') tag.value = tag.value.substr(1, tag.value.size() - 2);

    // The name is all that stands before "=", so that of a sprite includes a space.
    bool isKnown = tag.name == "b" || tag.name == "ruby" || (tag.name == "sprite name" && !tag.isClosing);
    if (tag.name == "color") isKnown = tag.isClosing || (tag.color = ReadColor(tag.value));
    if (tag.name == "size") isKnown = tag.isClosing || (ReadNumber(tag.value, tag.size) && tag.size > 0);
    return isKnown ? std::optional(tag) : std::nullopt;
}

// Calls `visit(character, sprite, begin, end, openTags)` for each character, with its bytes in the source.
void Walk(std::string_view source, auto visit) {
    // Oldest first. A closing tag removes the latest open one of its name, even from between
    // others, so crossed tags work; without a match it does nothing.
    std::vector<Tag> open;
    for (std::string_view rest = source; !rest.empty();) {
        const size_t begin = source.size() - rest.size();
        const auto tag = ReadTag(rest);
        if (!tag) {
            const char32_t character = Utf8::Take(rest);
            visit(character, std::string_view(), begin, source.size() - rest.size(), open);
            continue;
        }
        rest.remove_prefix(tag->source.size());
        if (tag->name == "sprite name")
            visit(Markup::SpriteCharacter, tag->value, begin, source.size() - rest.size(), open);
        else if (!tag->isClosing)
            open.push_back(*tag);
        else if (const auto last = std::ranges::find(open.rbegin(), open.rend(), tag->name, &Tag::name);
                 last != open.rend())
            open.erase(std::next(last).base());
    }
}

}  // namespace

Markup Markup::Parse(std::string_view source) {
    Markup text;
    // Rubies are told apart by where they stand in the source, so two neighbours with the same
    // reading remain two.
    const char* lastRuby = nullptr;
    Walk(source, [&](char32_t character, std::string_view sprite, size_t, size_t, const std::vector<Tag>& open) {
        const int index = static_cast<int>(text.characters.size());
        text.characters += character;
        Style& style = text.styles.emplace_back();
        if (!sprite.empty())
            style.sprite = Sprite::Find(fmt::format("emoji/{}", sprite));
        else if (character > 0x7f)
            style.sprite = Sprite::Find(fmt::format("emoji/emoji_u{:04x}", static_cast<unsigned>(character)));

        // The inner tag comes later and overrides colour and size, while bold holds as long as any
        // tag asks for it.
        for (const Tag& tag : open) {
            if (tag.color) style.color = tag.color;
            if (tag.size > 0) style.size = tag.size;
            style.isBold |= tag.name == "b";
        }
        // Of nested rubies the outermost counts. Each character moves the end on by one, and a
        // ruby around no characters leaves no entry.
        if (const auto ruby = std::ranges::find(open, "ruby", &Tag::name); ruby != open.end()) {
            if (std::exchange(lastRuby, ruby->source.data()) != ruby->source.data())
                text.rubies.push_back({index, index, Utf8::Decode(ruby->value)});
            text.rubies.back().end = index + 1;
        }
    });
    return text;
}

std::string Markup::Escape(std::string_view text) {
    std::string escaped;
    for (const char each : text) {
        escaped += each;
        // The space becomes part of what follows the bracket, so no known tag name matches. It
        // counts as a character of its own in the parsed text.
        if (each == '<') escaped += ZeroWidthSpace;
    }
    return escaped;
}

// Slicing "<b>abcd</b>" from 1 to 3 gives "<b>bc</b>". `end` may be at most the number of
// characters, since the bytes are copied when the count reaches it; an empty range gives an empty
// text.
std::string Markup::Slice(std::string_view source, int begin, int end) {
    std::string slice;
    int index = 0;
    size_t first = 0;
    Walk(source, [&](char32_t, std::string_view, size_t from, size_t to, const std::vector<Tag>& open) {
        if (index == begin && begin < end) {
            // These tags stand before the first byte copied and would otherwise be lost. Tags
            // inside the range come along with its bytes.
            for (const Tag& tag : open) slice += tag.source;
            first = from;
        }
        if (++index == end && begin < end) {
            slice += source.substr(first, to - first);
            for (auto tag = open.rbegin(); tag != open.rend(); ++tag) slice += fmt::format("</{}>", tag->name);
        }
    });
    return slice;
}

}  // namespace loam

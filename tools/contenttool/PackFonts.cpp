// Cuts the system's fonts down to the characters that the game's texts use.
#include <memory>

#include <hb-subset.h>

#include "Pack.h"
#include "engine/core/Errors.h"
#include "engine/text/Utf8.h"

namespace loam {
namespace {

// One font to make: the resource it becomes and the installed file it is cut from.
struct Face {
    const char *resource, *file;
    // Its place in a collection.
    unsigned index;
};

constexpr const char* HanCollection = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";
constexpr Face Faces[] = {
    {"Fonts/Main.otf", "/usr/share/fonts/opentype/mplus/Mplus2-Bold.otf", 0},
    {"Fonts/MainBold.otf", "/usr/share/fonts/opentype/mplus/Mplus2-ExtraBold.otf", 0},
    {"Fonts/Japanese.otf", HanCollection, 0},
    {"Fonts/SimplifiedChinese.otf", HanCollection, 2},
    {"Fonts/TraditionalChinese.otf", HanCollection, 3},
};

// Gathers each code point of the text files, markup and keys included, so the set holds somewhat
// more than is shown. Pairs of folder and extension that match no file add nothing. The set is
// ordered, which gives PackFonts a stable fingerprint.
std::set<char32_t> UsedCharacters(const Packer& packer) {
    // Besides ASCII, code may write these.
    std::set<char32_t> used{U'\u00a0', U'\u3000', U'…', U'×'};
    for (char32_t character = U' '; character <= U'~'; ++character) used.insert(character);
    for (const char* folder : {"lang", "help", "scripts", "layouts", "scenes", "templates"})
        for (const char* extension : {".json", ".txt", ".xml"})
            for (const fs::path& file : packer.Sources(fs::path("assets") / folder, extension))
                for (const char32_t character : Utf8::Decode(Packer::Read(file))) used.insert(character);
    return used;
}

// Ties a HarfBuzz object to its destroy function. A null object can be wrapped and then tested, as
// unique_ptr calls no deleter for it.
template <class T>
std::unique_ptr<T, void (*)(T*)> Owned(T* object, void (*destroy)(T*)) {
    return {object, destroy};
}

std::string Subset(const Face& face, const std::set<char32_t>& characters) {
    const auto file = Owned(hb_blob_create_from_file_or_fail(face.file), hb_blob_destroy);
    if (!file) throw ContentError(std::string("the font ") + face.file + " is not installed");
    const auto whole = Owned(hb_face_create(file.get(), face.index), hb_face_destroy);
    const auto input = Owned(hb_subset_input_create_or_fail(), hb_subset_input_destroy);
    for (const char32_t character : characters) hb_set_add(hb_subset_input_unicode_set(input.get()), character);
    hb_subset_input_set_flags(input.get(), HB_SUBSET_FLAGS_NO_HINTING);
    // Without the other features a face keeps none of its forms for other languages or for vertical text.
    hb_set_t* features = hb_subset_input_set(input.get(), HB_SUBSET_SETS_LAYOUT_FEATURE_TAG);
    // The set belongs to the input and starts with HarfBuzz's default features, so it is emptied
    // before the three wanted ones go in.
    hb_set_clear(features);
    for (const char* feature : {"kern", "mark", "ccmp"}) hb_set_add(features, hb_tag_from_string(feature, -1));
    // The licence travels in the font's name table.
    hb_set_add_range(hb_subset_input_set(input.get(), HB_SUBSET_SETS_NAME_ID), 13, 14);

    const auto cut = Owned(hb_subset_or_fail(whole.get(), input.get()), hb_face_destroy);
    if (!cut) throw ContentError(std::string("cannot cut down the font ") + face.file);
    const auto blob = Owned(hb_face_reference_blob(cut.get()), hb_blob_destroy);
    // The string copies the bytes before the blob that holds them is released.
    return {hb_blob_get_data(blob.get(), nullptr), hb_blob_get_length(blob.get())};
}

}  // namespace

void PackFonts(Packer& packer) {
    const std::set<char32_t> characters = UsedCharacters(packer);
    // Holds the face table and the character codes, not the texts: an edit that brings no new
    // character and drops none keeps the fonts, while a single new character cuts all five again.
    std::string fingerprint;
    for (const Face& face : Faces) fingerprint += face.resource + (face.file + std::to_string(face.index));
    for (const char32_t character : characters) fingerprint += ' ' + std::to_string(character);
    packer.Cached("fonts", fingerprint, [&] {
        for (const Face& face : Faces) packer.Write(face.resource, Subset(face, characters));
    });
}

}  // namespace loam

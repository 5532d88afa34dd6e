/*
 * Loads the atlas indexes into one catalog of pages and named sprites, then answers lookups by
 * name, by folder or by page. The lookups share that catalog through PerRun. What they return
 * points into its containers, so nothing may be erased from them while a caller still holds a
 * pointer.
 */
#include "engine/render/Sprite.h"

#include <deque>

#include "engine/core/Environment.h"
#include "engine/core/PerRun.h"
#include "engine/core/Strings.h"
#include "engine/resources/DataNode.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Fields.h"

namespace loam {
namespace {

template <class T>
T Value(const DataNode& node, std::string_view attribute) {
    T value{};
    ParseValue(node.Get(attribute), value);
    return value;
}

// All that the packer's index files list.
struct Catalog {
    Catalog() {
        for (const std::string& index : Resources::List("Atlases/Index")) {
            const DataNode atlas = DataNode::Load(index);
            for (const DataNode& page : atlas.children) AddPage(page);
        }
    }

    void AddPage(const DataNode& page) {
        // A deque does not move its elements when it grows at the end, so the address that each
        // sprite keeps stays good as later pages arrive.
        Texture& texture = textures.emplace_back();
        texture.resource = page.Get("picture");
        texture.maskResource = page.Get("mask");
        texture.size = Value<Vec2i>(page, "size");
        texture.hasMipmaps = Value<bool>(page, "mipmaps");

        const Vec2 pageSize = texture.size;
        for (const DataNode& entry : page.children) {
            // The area counts pixels from the top left.
            const Rect area = Value<Rect>(entry, "area");
            const std::string name(entry.Get("name"));
            // Rows count down but v counts up, so the area's lower edge gives the smallest v: on a
            // page 100 high, rows 10 to 40 start at v = 0.6. A name listed twice keeps the later
            // entry.
            sprites[name] = {.name = name,
                             .texture = &texture,
                             .uv = {Vec2(area.min.x, pageSize.y - area.Max().y) / pageSize, area.size / pageSize},
                             .size = Value<Vec2>(entry, "size"),
                             .pivot = Value<Vec2>(entry, "pivot"),
                             .border = Value<Vec4>(entry, "border"),
                             .pixelsPerUnit = Value<float>(entry, "ppu")};
            // Left unset when the entry has none, since a default colour would pass for a real
            // one.
            if (entry.Find("middle")) sprites[name].middle = Value<Color>(entry, "middle");
        }
    }

    std::deque<Texture> textures;
    NameMap<Sprite> sprites;
};

}  // namespace

const Sprite* Sprite::Find(std::string_view name) {
    const auto& sprites = PerRun<Catalog>().sprites;
    if (const auto found = sprites.find(name); found != sprites.end()) return &found->second;
    // Text asks for the picture of every unusual character before it turns to the fonts.
    if (!name.starts_with("emoji/emoji_u")) Env().onMissingSprite(name);
    return nullptr;
}

std::vector<const Sprite*> Sprite::InFolder(std::string_view folder) {
    std::string prefix(folder);
    // Without the slash, "ui" would also find "ui2/panel". An empty folder stays empty and lists
    // every sprite.
    if (!prefix.empty() && !prefix.ends_with('/')) prefix += '/';
    const auto& sprites = PerRun<Catalog>().sprites;
    std::vector<const Sprite*> found;
    for (auto at = sprites.lower_bound(prefix); at != sprites.end() && at->first.starts_with(prefix); ++at)
        found.push_back(&at->second);
    return found;
}

std::vector<const Texture*> Sprite::Pages() {
    std::vector<const Texture*> pages;
    for (const Texture& texture : PerRun<Catalog>().textures) pages.push_back(&texture);
    return pages;
}

}  // namespace loam

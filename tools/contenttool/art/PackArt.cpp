#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "../Pack.h"
#include "Atlas.h"
#include "Rig.h"
#include "engine/core/Errors.h"
#include "engine/core/Strings.h"

namespace loam {
namespace {

constexpr const char* RulesFile = "assets/art/atlases.json";

// An entry of atlases.json. A sprite goes by the first rule that lists a beginning of its name. Rules that
// name the same atlas may differ in scale only. A rule that copies puts a copy of each sprite that it takes in its
// atlas, in another folder, and the sprite goes on to the next rule.
struct Rule {
    bool Takes(const Drawing& drawing) const {
        return std::ranges::any_of(sprites, [&](const std::string& start) { return drawing.name.starts_with(start); });
    }
    std::string AtlasName(const Drawing& drawing) const {
        if (split.empty()) return atlas.name;
        return atlas.name + '_' + fs::path(split == "file" ? drawing.place.file : drawing.name).stem().string();
    }

    Atlas atlas;
    std::vector<std::string> sprites;
    // "file" or "sprite", to give each an atlas of its own.
    std::string split;
    float scale = 1;
    // The folder of the copies, and the box that each copy fills as far as its shape lets it, in texture pixels.
    std::string copyAs;
    std::optional<Vec2> fit;
};

// The copy in the folder that the rule gives, as large as its box allows.
Drawing CopyFor(const Rule& rule, const Drawing& drawing) {
    Drawing copy = drawing;
    copy.name = rule.copyAs + drawing.name.substr(drawing.name.find('/') + 1);
    copy.scale = rule.fit ? std::min(rule.fit->x / drawing.size.x, rule.fit->y / drawing.size.y) : rule.scale;
    return copy;
}

std::vector<Rule> ReadRules(const Packer& packer) try {
    std::vector<Rule> rules;
    for (const auto& entry : nlohmann::json::parse(Packer::Read(packer.Project() / RulesFile))) {
        Rule& rule = rules.emplace_back(Rule{.atlas = {.name = entry.at("name")}});
        for (const auto& [key, value] : entry.items()) {
            if (key == "sprites")
                value.get_to(rule.sprites);
            else if (key == "split" && (value == "file" || value == "sprite"))
                value.get_to(rule.split);
            else if (key == "scale" && value > 0)
                value.get_to(rule.scale);
            else if (key == "padding" && value >= 0)
                value.get_to(rule.atlas.padding);
            else if (key == "mipmaps")
                value.get_to(rule.atlas.hasMipmaps);
            else if (key == "mask")
                value.get_to(rule.atlas.hasMask);
            else if (key == "copyAs" && value.is_string() && value.get<std::string>().ends_with('/'))
                value.get_to(rule.copyAs);
            else if (key == "fit" && value.is_array() && value.size() == 2 && value[0] > 0 && value[1] > 0)
                rule.fit = Vec2(value[0].get<float>(), value[1].get<float>());
            else if (key != "name")
                throw ContentError(
                    fmt::format("{}: \"{}\" cannot have {} {}", RulesFile, rule.atlas.name, key, value.dump()));
        }
        if (rule.fit && rule.copyAs.empty())
            throw ContentError(fmt::format("{}: \"{}\" fits copies but makes none", RulesFile, rule.atlas.name));
    }
    return rules;
} catch (const nlohmann::json::exception& error) {
    throw ContentError(fmt::format("{}: {}", RulesFile, error.what()));
}

// Also writes the rigs' templates.
std::vector<Drawing> ReadDrawings(Packer& packer) {
    std::vector<Drawing> all;
    for (const fs::path& path : packer.Sources("assets/art", ".svg")) {
        const SvgFile file(path.lexically_relative(packer.Project()), Packer::Read(path));
        const fs::path name = path.lexically_relative(packer.Project() / "assets/art").replace_extension();
        if (name.parent_path() == "rigs") {
            Rig rig = Rig::Read(name.filename(), file);
            packer.Write("Rigs" / name.filename().concat(".xml"), rig.templateXml);
            std::ranges::move(rig.drawings, std::back_inserter(all));
        } else {
            std::ranges::move(file.Sprites(name), std::back_inserter(all));
        }
    }
    return all;
}

}  // namespace

void PackArt(Packer& packer) {
    const std::vector<Rule> rules = ReadRules(packer);
    NameMap<Atlas> atlases;
    NameMap<std::string> fileOf;
    const auto place = [&](const Rule& rule, Drawing drawing) {
        if (const auto [other, isNew] = fileOf.emplace(drawing.name, drawing.place.file); !isNew)
            drawing.place.Fail(fmt::format("\"{}\" is drawn in {} already", drawing.name, other->second));
        const std::string name = rule.AtlasName(drawing);
        Atlas& atlas = atlases.try_emplace(name, rule.atlas).first->second;
        if (atlas.padding != rule.atlas.padding || atlas.hasMipmaps != rule.atlas.hasMipmaps ||
            atlas.hasMask != rule.atlas.hasMask)
            throw ContentError(fmt::format("{}: the rules for \"{}\" disagree", RulesFile, name));
        atlas.name = name;
        atlas.drawings.push_back(std::move(drawing));
    };
    // Of each rule that copies, which of its beginnings have taken a sprite.
    std::vector<std::vector<bool>> copied(rules.size());
    for (size_t i = 0; i < rules.size(); ++i) copied[i].resize(rules[i].sprites.size());
    for (Drawing& drawing : ReadDrawings(packer)) {
        for (auto rule = rules.begin();; ++rule) {
            rule = std::find_if(rule, rules.end(), [&](const Rule& each) { return each.Takes(drawing); });
            if (rule == rules.end())
                drawing.place.Fail(fmt::format("no atlas of {} takes \"{}\"", RulesFile, drawing.name));
            if (!rule->copyAs.empty()) {
                std::vector<bool>& taken = copied[rule - rules.begin()];
                for (size_t i = 0; i < taken.size(); ++i)
                    taken[i] = taken[i] || drawing.name.starts_with(rule->sprites[i]);
                place(*rule, CopyFor(*rule, drawing));
                continue;
            }
            drawing.scale = rule->scale;
            place(*rule, std::move(drawing));
            break;
        }
    }
    // A sprite that a rule above takes, or a name that no drawing has, would leave its copy missing unseen.
    for (size_t i = 0; i < rules.size(); ++i) {
        if (rules[i].copyAs.empty()) continue;
        for (size_t j = 0; j < copied[i].size(); ++j)
            if (!copied[i][j])
                throw ContentError(fmt::format("{}: \"{}\" copies nothing that begins with \"{}\"", RulesFile,
                                               rules[i].atlas.name, rules[i].sprites[j]));
    }
    for (const auto& [name, atlas] : atlases)
        packer.Cached("atlas_" + name, atlas.Fingerprint(), [&packer, &atlas = atlas] {
            for (const Atlas::File& file : atlas.Build()) packer.Write(file.path, file.content);
        });
}

}  // namespace loam

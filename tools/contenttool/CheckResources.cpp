/*
 * Loads what is not a table row, such as object trees, materials, clips, sounds and settings, so
 * that a broken file is found here and not while playing. Most loads run inside RequireLoads, file
 * by file, so one that fails is reported and the next is still tried. The lists of sounds and many
 * of the sprites come from the code's own enums, so a new value there asks for its file at once.
 */
#include "Check.h"
#include "Pack.h"
#include "database/master/DBMCharacter.h"
#include "engine/anim/AnimationClip.h"
#include "engine/render/Material.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Templates.h"
#include "framework/core/AppAudio.h"
#include "framework/core/AppConfig.h"
#include "framework/core/AppDef.h"
#include "framework/core/AppLayer.h"
#include "framework/core/GameSettings.h"

namespace loam {
namespace {

constexpr int SoundCount = static_cast<int>(AppRes::Sound::Count);

// Loads each resource of a folder, and passes its name inside the folder.
void LoadEach(Checker& checker, std::string_view folder, const std::function<void(const Place&, std::string)>& load) {
    for (const std::string& resource : Resources::List(folder)) {
        const Place file = checker.File(resource);
        // The folder is given without a slash at its end, and one more character is cut for it:
        // "Clips/walk" loses 5 + 1 characters and passes "walk".
        file.RequireLoads([&] { load(file, resource.substr(folder.size() + 1)); });
    }
}

// Scenes, layouts, templates and rigs. Any other XML is a record, which is read with whatever names it.
void CheckObjectTrees(Checker& checker) {
    for (const std::string& resource : Resources::List("")) {
        // Rigs are let through whatever format their source has; everything else must come from
        // XML.
        if (!SourceOf(resource).ends_with(".xml") && !resource.starts_with("Rigs/")) continue;
        checker.File(resource).RequireLoads([&] {
            if (DataNode::Load(resource).tag == "Object") Templates::Find(resource);
        });
    }
}

// The ids run from 0 to SoundCount - 1, and -1 is accepted as well. A fault is placed at the state
// whose clip has the event.
void CheckClipSet(const Place& file, const std::string& name) {
    for (const auto& [state, clip] : ClipSet::Find(name)->states)
        for (const AnimationClip::Cue& event : clip.events)
            if (event.call == "PlaySound")
                file.Part(state).Require(event.value >= -1 && event.value < SoundCount, "there is no sound {}",
                                         event.value);
}

void CheckSounds(Checker& checker) {
    // Every Ogg stream begins with the letters "OggS", so a file of another format under the right
    // name is caught. The contents are read only once the resource is known to exist.
    const auto requireSound = [&](const std::string& resource) {
        if (checker.RequireResource(resource))
            checker.File(resource).Require(Resources::Read(resource).value_or("").starts_with("OggS"), "it is not Ogg");
    };
    for (int id = 0; id < SoundCount; ++id) requireSound(ToResource(static_cast<AppRes::Sound>(id)));
    for (int id = 0; id < static_cast<int>(AppRes::BGM::Count); ++id)
        requireSound(ToResource(static_cast<AppRes::BGM>(id)));
}

// The sprites that code asks for by name.
void CheckSystemSprites(Checker& checker) {
    const Place art(checker, "assets/art");
    for (const char* name :
         {"sys/coin_s", "sys/drop_item", "sys/uico_info", "sys/uico_alert", "item/item_gold", "item/item_gem"})
        art.RequireSprite(name);
    for (const std::string_view star : {AppDef::SysImage_KeyStarOn, AppDef::SysImage_KeyStarOff})
        art.RequireSprite(fmt::format("sys/{}", star));
    for (const auto& rarity : checker.Rows<DBMCharacterRarity>())
        art.RequireSprite(fmt::format("sys/rarity{}", rarity.rarity));
    for (int kind = 1; kind <= DBMCharacter::KindCount; ++kind) art.RequireSprite(fmt::format("sys/ckind_{}", kind));
    // The sprite's name is made from the enum's, so renaming a value in code means renaming its
    // sprite.
    for (int index = 0; index < enumLimit<AppRes::Emoji>; ++index)
        art.RequireSprite(fmt::format("emoji/emoji_{}", EnumName(static_cast<AppRes::Emoji>(index))));
}

// The settings load, and give every member: most of them have no value in code to fall back on.
void CheckSettings(Checker& checker) {
    const std::string_view name = SimpleTypeName<GameSettings>();
    // The members are compared only if the settings exist and load; otherwise one broken file
    // would bring further faults, or a throw, below.
    if (!checker.RequireResource(name) || !checker.File(name).RequireLoads(GameSettings::Instance)) return;
    const DataNode root = DataNode::Load(name);
    // This object only supplies the list of fields to look for, and its values are not read.
    GameSettings blank;
    // The faults point at the line of the root element, since a missing member has no line of its
    // own.
    const Place element(checker, fmt::format("{}:{}", SourceOf(name), root.place.line));
    for (const std::string& member : FieldsOf(blank).MissingFrom(root)) element.Require(false, "{} is missing", member);
}

}  // namespace

void CheckResources(Checker& checker) {
    checker.File(AppConfig::ResourceName).RequireLoads(AppConfig::Load);
    CheckSettings(checker);
    // The code names some layers, and every object tree is read through the list.
    if (const std::string_view name = "LayerSettings"; checker.RequireResource(name))
        checker.File(name).RequireLoads([] {
            for (const auto layer : {AppLayer::Default, AppLayer::Puzzle, AppLayer::DragBlock, AppLayer::HitBody,
                                     AppLayer::HitAttack, AppLayer::UI})
                layer();
        });

    // Parsing is the whole check for a material, and its result is dropped.
    LoadEach(checker, "Materials", [](const Place&, const std::string& name) { Material::Parse(name); });
    LoadEach(checker, "Clips", CheckClipSet);
    CheckObjectTrees(checker);
    CheckSounds(checker);
    CheckSystemSprites(checker);
}

}  // namespace loam

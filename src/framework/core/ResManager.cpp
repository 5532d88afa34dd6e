/*
 * Reads the numbered files of each folder into tables keyed by id, and turns ids and keys into
 * sprite look-ups. OnInit fills the tables when the instance is made, and stores each deck under
 * the index of its Deck value, where the header's getters search for it. Sprites are not kept
 * here: their getters build a "folder/key" path and ask Sprite::Find on each call.
 */
#include "framework/core/ResManager.h"

#include <fmt/core.h>

#include "engine/resources/Resources.h"
#include "engine/scene/Templates.h"

namespace loam {
namespace {

// The order must follow ResManager::Deck, because the enum's value is the index both here and in
// m_Prefabs. The assertion below checks the count, not the order.
constexpr std::array DeckFolders = {"Prefabs/Units/units",          "Prefabs/Characters/heros",
                                    "Prefabs/Characters/guards",    "Prefabs/Characters/enemies",
                                    "Prefabs/Characters/chara_ais", "Prefabs/Equips/bullets",
                                    "Prefabs/Equips/equipments",    "Prefabs/Areas/areas"};
static_assert(DeckFolders.size() == static_cast<size_t>(ResManager::Deck::Count));

// Fills a table from the files of a folder. A faulty file is reported and left out.
template <class T, class Read>
void ReadDeck(std::string_view folder, std::map<int, T>& table, Read read) {
    for (const std::string& name : Resources::List(folder)) {
        Guarded([&] {
            // Listed names start with the folder, so for "Prefabs/Areas/areas/12" the first 20
            // characters are dropped and "12" is left.
            const std::string file = name.substr(folder.size() + 1);
            // Checked before std::stoi, which would read "12abc" as 12. A number too large for an
            // int makes std::stoi throw, and Guarded ends that file alone.
            if (file.find_first_not_of("0123456789") != file.npos)
                throw ContentError(name + ": the file must be named after its id");
            // "7" and "007" are the same id, and the one listed first stays.
            if (!table.emplace(std::stoi(file), read(name)).second) throw ContentError(name + ": the id is taken");
        });
    }
}

const Sprite* FindSprite(std::string_view folder, std::string_view key) {
    return Sprite::Find(fmt::format("{}/{}", folder, key));
}

}  // namespace

std::string_view ResManager::FolderOf(Deck deck) {
    return DeckFolders.at(static_cast<size_t>(deck));
}

void ResManager::OnInit() {
    for (size_t deck = 0; deck < DeckFolders.size(); ++deck)
        ReadDeck(DeckFolders[deck], m_Prefabs[deck], Templates::Find);
    // value() throws when there is no text, so that script is left out and the rest still load.
    ReadDeck("Database/eventScripts", m_EventScripts, [](const auto& name) { return Resources::Read(name).value(); });
    m_IsReady = true;
}

const Sprite* ResManager::GetSysImage(std::string_view key) const {
    return FindSprite("sys", key);
}

const Sprite* ResManager::GetGimmickIcon(int gimmickId) const {
    // Pads to four digits without cutting longer ids: 7 gives "gico_0007".
    return GetSysImage(fmt::format("gico_{:04}", gimmickId));
}

const Sprite* ResManager::GetGimmickSmallIcon(int gimmickId) const {
    return GetSysImage(fmt::format("gico_{:04}s", gimmickId));
}

const Sprite* ResManager::GetCharaRarity(int rarity) const {
    return GetSysImage(fmt::format("rarity{}", rarity));
}

const Sprite* ResManager::GetCharaKindIcon(int kind) const {
    return GetSysImage(fmt::format("ckind_{}", kind));
}

const Sprite* ResManager::GetItemIcon(std::string_view key) const {
    return FindSprite("item", key);
}

const Sprite* ResManager::GetItemIcon(int itemId) const {
    return GetItemIcon(fmt::format("item_{}", itemId));
}

const Sprite* ResManager::GetSkillIcon(std::string_view key) const {
    return FindSprite("skill", key);
}

const Sprite* ResManager::GetHeroIcon(std::string_view key) const {
    return FindSprite("hero", key);
}

const Sprite* ResManager::GetCharacterIcon(std::string_view key) const {
    return FindSprite("chara", key);
}

const Sprite* ResManager::GetAreaThumbnail(std::string_view key) const {
    return FindSprite("thumb", key);
}

const Sprite* ResManager::GetAreaThumbnail(int areaId) const {
    return GetAreaThumbnail(fmt::format("area_{:02}", areaId));
}

std::optional<std::string> ResManager::GetEventScript(int scriptId) const {
    const auto found = m_EventScripts.find(scriptId);
    // Gives a copy of the text, so the caller can change it without touching the table.
    return found == m_EventScripts.end() ? std::nullopt : std::optional(found->second);
}

}  // namespace loam

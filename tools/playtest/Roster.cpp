// States that read the player's guards, parties, items and hero. They are empty until the save has loaded.
#include <fmt/core.h>

#include "Nodes.h"
#include "Script.h"
#include "database/core/DBModel.h"
#include "gamestate/models/CharacterModel.h"
#include "gamestate/models/ItemModel.h"
#include "gamestate/models/UserModel.h"

namespace loam::playtest {
namespace {

// Answers script questions about the save and finds the slots of the party popup. The number-based
// readers are passed to OfNumber as template arguments, which makes each a plain function that
// fits State::read. OfNumber asks DBModel first, so no reader touches a model before the data is
// there, and it passes 0 when the name has no argument, as with "hero".
template <std::string (*read)(int number)>
std::string OfNumber(const Driver&, std::string_view argument) {
    return DBModel::Instance().IsLoadData() ? read(argument.empty() ? 0 : std::stoi(std::string(argument))) : "";
}

std::string Guard(int uid) {
    const auto member = CharacterModel::Instance().Startup().GetMember(uid);
    if (!member) return "gone";
    const DBTCharacter& row = *member->tCharacter();
    return fmt::format("{},{},{},{},{}", row.character_id, row.rarity, row.lv, row.equip1_id, row.equip2_id);
}

// Parties count from 1 in scripts, so slots:1 reads index 0. An empty slot is written as 0 rather
// than left out, which keeps every uid at its own position.
std::string Slots(int partyNo) {
    std::string uids;
    for (const auto& member : CharacterModel::Instance().GetParties().at(partyNo - 1)->members)
        uids += fmt::format("{}{}", uids.empty() ? "" : ",", member ? member->CharacterUId() : 0);
    return uids;
}

// An item without a record reads as 0, the same as one with no usable copy.
std::string Spare(int itemId) {
    const auto item = ItemModel::Instance().GetItem(itemId);
    return std::to_string(item ? item->UsableCount() : 0);
}

std::string HeroId(int) {
    return std::to_string(UserModel::Instance().GetUser()->hero_id);
}

const State states[] = {
    {"guard:UID", "character,rarity,level,main item,sub item; or \"gone\"", OfNumber<Guard>},
    {"slots:PARTY", "the six uids, such as 1,2,0,4,5,6", OfNumber<Slots>},
    {"spare:ITEM", "how many copies nobody wears", OfNumber<Spare>},
    {"hero", "the id of the one in use", OfNumber<HeroId>},
};

// slot:3 looks for partyPopup/slot3. It fails at once if that is not shown, whereas a plain node
// in Line::Place is waited for.
Vec2 Slot(std::string_view no) {
    const Object* anchor = FindShown(fmt::format("partyPopup/slot{}", no));
    if (!anchor) throw Failure(fmt::format("slot {} is not shown", no));
    return ScreenCenter(*anchor);
}

const PlaceKind places[] = {{"slot:N", "a slot of the party popup, whoever stands in it", Slot}};

const bool registered = Register(states) && Register(places);

}  // namespace
}  // namespace loam::playtest

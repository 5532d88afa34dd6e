// Saves for journeys that begin later in the game, made through the game's own models, and states that read them.
#include <array>
#include <map>

#include <fmt/core.h>

#include "Script.h"
#include "database/core/DBModel.h"
#include "framework/util/AppTime.h"
#include "gamestate/models/AppModel.h"
#include "gamestate/models/AreaModel.h"
#include "gamestate/models/CharacterModel.h"
#include "gamestate/models/HeroModel.h"
#include "gamestate/models/ItemModel.h"
#include "gamestate/models/LoginBonusModel.h"
#include "gamestate/models/TalentModel.h"
#include "gamestate/models/UserModel.h"
#include "gamestate/tutorial/TutorialManager.h"

namespace loam::playtest {
namespace {

int Whole(const Line& line, size_t index) {
    return std::stoi(line.Word(index));
}

int Whole(const Line& line, size_t index, int whenAbsent) {
    return line.Has(index) ? Whole(line, index) : whenAbsent;
}

TutorialStep Lesson(std::string_view name) {
    const auto step = ParseEnum<TutorialStep>(name);
    if (!step) throw Failure(fmt::format("there is no lesson {}", name));
    return *step;
}

// Runs the change on the save of a game that is stopped before its first frame and again afterwards.
template <void (*change)(const Line&)>
void OnSave(const Line& line) {
    line.driver.Stop();
    line.driver.Start();
    DBModel& database = DBModel::Instance().Initialize(AppModel::DataPath(), AppModel::CryptKey());
    database.LoadMasters();
    if (!database.Load()) AppModel::Instance().StartupDB();
    AppModel::Instance().AgreeTermsOfUse();
    AreaModel::Instance().UnlockAreas();
    CharacterModel::Instance().Startup().ApplyCurrentParty(UserModel::Instance().GetUser()->party_no);
    change(line);
    if (!database.Save()) throw Failure("cannot write the save");
    line.driver.Stop();
}

void DoLessons(TutorialStep last) {
    for (int number = 1; number <= static_cast<int>(last); ++number)
        if (const auto step = static_cast<TutorialStep>(number); !EnumName(step).empty())
            TutorialManager::Instance().DoneStep(step);
}

// Wins the first open stage again and again, as far as the route goes.
void WinStages(int areaId, int count) {
    auto& areas = AreaModel::Instance();
    if (!areas.GetAreaInfo(areaId).IsUnlocked()) throw Failure(fmt::format("area {} is locked", areaId));
    for (; count > 0 && !areas.GetAreaInfo(areaId).IsAllCleared(); --count)
        areas.ClearStage(areaId, *areas.GetAreaInfo(areaId).tArea->GetUnlockedStageNos().begin(), 3);
}

void JoinGuards(int characterId, int rarity, int count) {
    for (; count > 0; --count) CharacterModel::Instance().JoinCharacter(characterId, rarity, false);
}

void GiveExp(int exp) {
    auto& characters = CharacterModel::Instance();
    for (const auto& member : characters.GetMembers()) characters.AddExp(member->CharacterUId(), exp);
}

// The party of a player who plays the board casually, as it comes to a stage: the levels of the three guards that
// lead it and of the three behind them, the rarity that merging has brought, and how many levels of experience each
// keeps unspent since its last visit to Camp; the talents learnt by then, and what each guard of the party wears in
// its two slots (0: nothing).
struct PartyOnArrival {
    int leadLevel, restLevel, rarity, poolLevels;
    int talents = 0;
    std::array<std::array<int, 2>, 6> equipment{};
};

// As the Camp does it: the item is had, counted as worn, and worn.
void Wear(const Member& member, const std::array<int, 2>& itemIds) {
    auto& items = ItemModel::Instance();
    for (const auto& [slot, itemId] :
         {std::pair(Member::EquipSlot::EquipMain, itemIds[0]), std::pair(Member::EquipSlot::EquipSub, itemIds[1])}) {
        if (itemId <= 0) continue;
        const auto item = items.GetMasterItem(itemId);
        if (!item || !item->IsMatchSlot(slot) || !item->IsEquipable(member.mCharacter()->characterKind()))
            throw Failure(fmt::format("{} cannot wear item {}", member.mCharacter()->character_id, itemId));
        items.AddItem(itemId, 1);
        items.EquipItem(itemId, 1);
        CharacterModel::Instance().EquipItem(member.CharacterUId(), item, slot);
    }
}

void RaiseParty(const PartyOnArrival& party) {
    auto& characters = CharacterModel::Instance();
    const auto members = characters.GetCurrentParty()->members;
    for (size_t place = 0; place < members.size(); ++place) {
        const auto& member = members[place];
        if (!member) continue;
        while (member->tCharacter()->rarity < party.rarity && member->CanMerge()) {
            const auto copy = characters.JoinCharacter(member->mCharacter()->character_id, 1, false);
            characters.MergeCharacter(member->CharacterUId(), copy->CharacterUId());
        }
        const int level = std::min(place < 3 ? party.leadLevel : party.restLevel, member->MaxLevel());
        const int count = level - member->Level();
        if (count > 0) {
            characters.AddExp(member->CharacterUId(), member->GetLevelUpExp(count));
            characters.Enhance(member->CharacterUId(), count);
        }
        const int pool = std::min(party.poolLevels, member->MaxLevel() - member->Level());
        if (pool > 0) characters.AddExp(member->CharacterUId(), member->GetLevelUpExp(pool));
        if (place < party.equipment.size()) Wear(*member, party.equipment[place]);
    }
}

// As a player learns them: always the cheapest that is open, skills switched on.
void LearnTalents(int count) {
    auto& talents = TalentModel::Instance();
    for (; count > 0; --count) {
        auto open = talents.GetTalentInfos();
        std::erase_if(open, [](const TalentInfo& talent) { return talent.IsUnlocked() || !talent.CanUnlock(); });
        if (open.empty()) return;
        const TalentInfo& cheapest =
            std::ranges::min(open, {}, [](const TalentInfo& talent) { return talent.mTalent->unlock_gem; });
        talents.UnlockTalent(cheapest.TalentId());
        if (cheapest.IsSkillType()) talents.SetTalentSkillLimit(cheapest.TalentId(), 1);
    }
    talents.RefreshTalentBuff(true);
}

void TakeTodaysBonus() {
    LoginBonusModel::Instance().EarnBonus(LoginBonusModel::Instance().GetTodayBonus(true));
    UserModel::Instance().ModifyLoginCheck(AppTime::UnixTime());
}

void PrepareMidGame(const Line& line) {
    DoLessons(TutorialManager::EndTutorial);
    WinStages(1, 3);
    // So that the second area is the one played last.
    line.driver.MoveWallClock(1);
    AreaModel::Instance().UnlockAreas();
    WinStages(2, 2);

    TakeTodaysBonus();
    auto& user = UserModel::Instance();
    user.AddGold(50000 - user.GetUser()->gold);
    user.AddFreeGem(3000 - user.GetUser()->TotalGems());

    for (const auto& character : CharacterModel::Instance().GetMasterCharacters())
        JoinGuards(character->character_id, 1, 1);
    RaiseParty({.leadLevel = 7, .restLevel = 5, .rarity = 1, .poolLevels = 2});
    for (const auto& item : ItemModel::Instance().GetMasterItems(DBMItem::ItemKind::Artifact))
        ItemModel::Instance().AddItem(item->item_id, 1);
}

// As a casual player's party comes to the first stage of an area: the lead guards' level, the others', their rarity,
// the levels' worth of experience each guard keeps unspent, the talents learnt, and the (weapon, trinket) each lead
// guard wears in order.
PartyOnArrival PartyAtArea(int areaId) {
    static const std::map<int, PartyOnArrival> arrivals{
        {2, {5, 4, 1, 1}},
        {3, {18, 14, 2, 1, 9, {{{102, 851}, {701, 0}, {301, 0}}}}},
        {4, {27, 21, 2, 1, 16, {{{102, 802}, {701, 802}, {302, 902}, {302, 851}, {501, 0}, {601, 0}}}}},
        {5, {36, 28, 3, 1, 18, {{{702, 852}, {702, 802}, {302, 902}, {302, 851}, {501, 0}, {602, 0}}}}},
    };
    const auto found = arrivals.find(areaId);
    if (found == arrivals.end()) throw Failure(fmt::format("there is no party known for area {}", areaId));
    return found->second;
}

void PrepareArea(const Line& line) {
    const int areaId = Whole(line, 0);
    const auto party = PartyAtArea(areaId);
    DoLessons(TutorialManager::EndTutorial);
    for (int earlier = 1; earlier < areaId; ++earlier) {
        WinStages(earlier, 1000);
        // So that the area is the one played last.
        line.driver.MoveWallClock(1);
        AreaModel::Instance().UnlockAreas();
    }
    TakeTodaysBonus();
    RaiseParty(party);
    LearnTalents(party.talents);
}

void PrepareLessons(const Line& line) {
    DoLessons(Lesson(line.Word(0)));
}

void PrepareWins(const Line& line) {
    WinStages(Whole(line, 0), Whole(line, 1));
}

void PrepareGold(const Line& line) {
    UserModel::Instance().AddGold(Whole(line, 0) - UserModel::Instance().GetUser()->gold);
}

void PrepareGems(const Line& line) {
    auto& user = UserModel::Instance();
    user.ConsumeGem(user.GetUser()->TotalGems());
    user.AddFreeGem(Whole(line, 0));
}

void PrepareGuard(const Line& line) {
    JoinGuards(Whole(line, 0), Whole(line, 1, 1), Whole(line, 2, 1));
}

void PrepareItem(const Line& line) {
    ItemModel::Instance().AddItem(Whole(line, 0), Whole(line, 1, 1));
}

void PrepareExp(const Line& line) {
    GiveExp(Whole(line, 0));
}

void PrepareLevels(const Line& line) {
    auto& characters = CharacterModel::Instance();
    for (const auto& member : characters.GetMembers()) {
        const int count = std::min(Whole(line, 0), member->MaxLevel() - member->Level());
        characters.AddExp(member->CharacterUId(), member->GetLevelUpExp(count));
        characters.Enhance(member->CharacterUId(), count);
    }
}

// As a player does it: a new copy of each guard of the party is merged into it, until it has that rarity.
void PrepareRarity(const Line& line) {
    auto& characters = CharacterModel::Instance();
    const int rarity = Whole(line, 0);
    for (const auto& member : characters.GetMembers()) {
        if (!member->IsPartyMember()) continue;
        while (member->tCharacter()->rarity < rarity && member->CanMerge()) {
            const auto copy = characters.JoinCharacter(member->mCharacter()->character_id, 1, false);
            characters.MergeCharacter(member->CharacterUId(), copy->CharacterUId());
        }
    }
}

void PrepareStock(const Line& line) {
    CharacterModel::Instance().AddStorageCharacter(Whole(line, 0), Whole(line, 1, 1));
}

void PrepareHero(const Line& line) {
    HeroModel::Instance().AddHero(Whole(line, 0));
}

// Unlocks the talent and those on the way to it.
void UnlockTalents(int talentId) {
    if (talentId <= 0) return;
    UnlockTalents(TalentModel::Instance().GetMasterTalent(talentId)->unlock_id);
    TalentModel::Instance().UnlockTalent(talentId);
}

void PrepareTalent(const Line& line) {
    UnlockTalents(Whole(line, 0));
}

void PrepareQuests(const Line&) {
    for (const auto& quest : DBModel::Instance().dbMQuestCache.GetAllRecords())
        DBModel::Instance().dbTQuestCache.Upsert({quest->quest_id, AppTime::UnixTime(), quest->cond_count,
                                                  static_cast<int>(DBTQuest::AchieveState::Achieved)});
}

const Command commands[] = {
    {"prepare-mid-game",
     "tutorial, area 1 and two stages of area 2 done, the party as a casual player has it there, 50000 gold, "
     "3000 gems, one more of every guard, every equipment",
     OnSave<PrepareMidGame>, false},
    {"prepare-area AREA", "tutorial and the areas before it done, the party as a casual player brings it there",
     OnSave<PrepareArea>, false},
    {"prepare-lessons LESSON", "every lesson up to that one is done", OnSave<PrepareLessons>, false},
    {"prepare-wins AREA COUNT",
     "wins that many more stages; the guards gain no levels by them, prepare-levels gives those", OnSave<PrepareWins>,
     false},
    {"prepare-gold AMOUNT", "sets the gold", OnSave<PrepareGold>, false},
    {"prepare-gems AMOUNT", "sets the gems", OnSave<PrepareGems>, false},
    {"prepare-guard ID [RARITY] [COUNT]", "adds guards", OnSave<PrepareGuard>, false},
    {"prepare-rarity RARITY", "merges new copies into every guard of the party up to that rarity",
     OnSave<PrepareRarity>, false},
    {"prepare-stock ID [RARITY]", "puts a guard in the stock", OnSave<PrepareStock>, false},
    {"prepare-hero ID", "adds a hero", OnSave<PrepareHero>, false},
    {"prepare-item ID [COUNT]", "adds items", OnSave<PrepareItem>, false},
    {"prepare-talent ID", "unlocks the talents up to that one", OnSave<PrepareTalent>, false},
    {"prepare-quests", "every quest is achieved and not yet claimed", OnSave<PrepareQuests>, false},
    {"prepare-exp AMOUNT", "gives every guard experience", OnSave<PrepareExp>, false},
    {"prepare-levels COUNT", "raises every guard by that many levels, as far as it goes", OnSave<PrepareLevels>, false},
};

// A model's first use must come after the save has loaded.
template <auto read>
std::string OfSave(const Driver&, std::string_view) {
    return DBModel::Instance().IsLoadData() ? std::to_string(read()) : "";
}

int StagesCleared() {
    int count = 0;
    for (const AreaInfo& area : AreaModel::Instance().GetAreaInfos())
        if (area.tArea)
            for (const DBTStage& stage : area.tArea->stages) count += stage.stars > 0;
    return count;
}

const State states[] = {
    {"gold", "the player's", OfSave<[] { return UserModel::Instance().GetUser()->gold; }>},
    {"gems", "the player's", OfSave<[] { return UserModel::Instance().GetUser()->TotalGems(); }>},
    {"roster", "how many guards", OfSave<[] { return CharacterModel::Instance().Startup().CountCharacters(); }>},
    {"party", "the current party's number", OfSave<[] { return UserModel::Instance().GetUser()->party_no; }>},
    {"stages-cleared", "on the present maps of all areas", OfSave<StagesCleared>},
    {"lesson:NAME", "whether it is done, such as lesson:Play_Victory",
     [](const Driver&, std::string_view name) {
         return fmt::format("{}", TutorialManager::Instance().IsDoneStep(Lesson(name)));
     }},
};

const bool registered = Register(commands) && Register(states);

}  // namespace
}  // namespace loam::playtest

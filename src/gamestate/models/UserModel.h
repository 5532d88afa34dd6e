// The owner of the player's account row. Like every model it changes rows in memory only, and the caller saves.
// Everything but Initialization raises RuleError while there is no row.
#pragma once

#include <cstdint>
#include <string>

#include "database/player/DBTUser.h"
#include "framework/core/Singleton.h"

namespace loam {

class UserModel : public SingletonBase<UserModel> {
public:
    static constexpr int LengthLocalToken = 32;

    void Initialization(std::string userKey, std::string nickname, std::string token);
    RowPtr<DBTUser> GetUser() const;
    void UpsertUser(const DBTUser& user);

    void ModifyLoginCheck(std::int64_t ut);
    void SetUseHero(int heroId);
    void SetCurrentParty(int partyNo);

    // The balance stops at the limits of its 64 bits.
    void AddFreeGem(int addGem);
    bool CanConsumeGem(int consumeGem) const { return GetUser()->TotalGems() >= consumeGem; }
    // Raises when the gems do not suffice.
    void ConsumeGem(int consumeGem);

    // Gold stays between 0 and its ceiling. Both give the new balance.
    std::int64_t AddGold(std::int64_t addGold);
    std::int64_t ConsumeGold(int consumeGold) { return AddGold(-std::int64_t{consumeGold}); }
};

}  // namespace loam

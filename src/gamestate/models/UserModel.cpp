/*
 * Setters share one path: copy the cached row, alter one field and upsert the whole copy, so none
 * of them works before a row exists. Gem and gold changes read the balance first, compute the new
 * one with saturating arithmetic and store it through the same path. Nothing here writes to the
 * cached row directly.
 */
#include "gamestate/models/UserModel.h"

#include <algorithm>

#include "database/core/DBModel.h"
#include "framework/util/AppTime.h"
#include "framework/util/CryptUtil.h"
#include "framework/util/Saturate.h"
#include "gamestate/models/RuleError.h"

namespace loam {

namespace {

// T comes from the field alone, so an argument of another arithmetic type is converted to it
// instead of making deduction fail.
template <class T>
void SetField(UserModel& model, T DBTUser::*field, std::type_identity_t<T> value) {
    DBTUser user = *model.GetUser();
    user.*field = value;
    model.UpsertUser(user);
}

}  // namespace

void UserModel::Initialization(std::string userKey, std::string nickname, std::string token) {
    UpsertUser({.user_id = 1,
                .user_key = std::move(userKey),
                .token = std::move(token),
                .local_token = CryptUtil::CreatePassword(LengthLocalToken),
                .nickname = std::move(nickname),
                .character_max = DBTUser::MaxCharacterDefault,
                .start_ut = AppTime::UnixTime()});
}

RowPtr<DBTUser> UserModel::GetUser() const {
    RowPtr<DBTUser> user = DBModel::Instance().dbTUserCache.GetFirst();
    if (!user) throw RuleError("No user registration");
    return user;
}

void UserModel::UpsertUser(const DBTUser& user) {
    DBModel::Instance().dbTUserCache.Upsert(user);
}

void UserModel::ModifyLoginCheck(std::int64_t ut) {
    SetField(*this, &DBTUser::check_ut, ut);
}

void UserModel::SetUseHero(int heroId) {
    SetField(*this, &DBTUser::hero_id, heroId);
}

void UserModel::SetCurrentParty(int partyNo) {
    SetField(*this, &DBTUser::party_no, partyNo);
}

void UserModel::AddFreeGem(int addGem) {
    SetField(*this, &DBTUser::free_gem, SaturatingAdd64(GetUser()->free_gem, addGem));
}

void UserModel::ConsumeGem(int consumeGem) {
    if (!CanConsumeGem(consumeGem)) throw RuleError("less gems");
    // Widened before the sign is turned, since negating the lowest int would overflow.
    SetField(*this, &DBTUser::free_gem, SaturatingAdd64(GetUser()->free_gem, -std::int64_t{consumeGem}));
}

std::int64_t UserModel::AddGold(std::int64_t addGold) {
    // A shortfall is dropped: 100 gold plus -150 is -50, stored and returned as 0. Saturating
    // first keeps a huge addition from wrapping to a negative sum that would clamp to 0.
    const auto gold = std::clamp<std::int64_t>(SaturatingAdd64(GetUser()->gold, addGold), 0, DBTUser::MaxGold);
    SetField(*this, &DBTUser::gold, gold);
    return gold;
}

}  // namespace loam

/*
 * Keeps the configuration as one sealed JSON text in the preferences and the server's tuning in
 * memory. The constructor loads the text or falls back to defaults, and the save methods change
 * the held record and then write it whole through SaveConfig. SetServerSetting replaces a value
 * only where the server sent one, and the terms version it stores decides whether an earlier
 * agreement still holds. StartupDB stands apart: it has the other models create a new player's
 * rows.
 */
#include "gamestate/models/AppModel.h"

#include <charconv>
#include <ranges>
#include <set>

#include "engine/core/Environment.h"
#include "engine/resources/Preferences.h"
#include "framework/core/AppConfig.h"
#include "framework/core/AppText.h"
#include "framework/util/AppTime.h"
#include "framework/util/CryptUtil.h"
#include "framework/util/FileUtil.h"
#include "gamestate/models/CharacterModel.h"
#include "gamestate/models/HeroModel.h"
#include "gamestate/models/RuleError.h"
#include "gamestate/models/UserModel.h"
#include "gamestate/services/NoticeManager.h"

namespace loam {

namespace {

constexpr int NicknameSuffixLength = 10;

// Reads "ver1.2.0b" as 1, 2, 0. Dropped characters do not separate numbers, so "1.2-3" becomes 1,
// 23. An empty piece, as in "1..2", or a number too large for an int fails the whole text.
std::vector<int> ParseVersion(std::string_view text) {
    std::string kept(text);
    std::erase_if(kept, [](char c) { return c != '.' && (c < '0' || c > '9'); });
    std::vector<int> numbers;
    bool isValid = true;
    for (const auto digits : std::views::split(kept, '.'))
        isValid &=
            std::from_chars(digits.data(), digits.data() + digits.size(), numbers.emplace_back()).ec == std::errc();
    if (!isValid || numbers.size() < 2 || numbers.size() > 4) throw RuleError("bad version:{}", text);
    return numbers;
}

// An entry whose minutes are not positive is left out, so that its box or bonus keeps its own. It still counts
// towards a duplicate id.
template <class T>
std::map<int, T> KeyedBy(const std::vector<std::optional<T>>& entries, int T::*id, int T::*minutes) {
    std::map<int, T> keyed;
    std::set<int> ids;
    for (const std::optional<T>& entry : entries) {
        if (!entry) throw RuleError("null entry");
        if (!ids.insert((*entry).*id).second) throw RuleError("duplicate id:{}", (*entry).*id);
        if ((*entry).*minutes > 0) keyed.emplace((*entry).*id, *entry);
    }
    return keyed;
}

}  // namespace

AppModel::AppModel() {
    m_IsConfigLoaded = LoadConfig();
    if (!m_IsConfigLoaded) m_SaveData.Init();
}

std::string AppModel::CryptKey() {
    return AppConfig::Current().CryptKey();
}

std::string AppModel::NetCryptKey() {
    return AppConfig::Current().NetCryptKey();
}

std::string AppModel::VersionString() {
    return "ver" + AppConfig::Current().Version;
}

std::string AppModel::DataPath() {
    const std::string& folder = Env().dataFolder;
    return folder.ends_with('/') ? folder : folder + '/';
}

void AppModel::StartupDB() {
    UserModel& user = UserModel::Instance();
    user.Initialization("", "player" + CryptUtil::CreatePassword(NicknameSuffixLength), "");
    CharacterModel& characters = CharacterModel::Instance().Startup();
    // The user has to be initialized before this, since the hero and, at the end, the current
    // party are set on it.
    user.SetUseHero(HeroModel::Instance().AddHero(HeroModel::StartupHeroId)->HeroId());
    int no = 0;
    for (const int characterId : CharacterModel::StartupCharacterIds) {
        // The false keeps these first guards from counting as joins for the quests. Slots are
        // filled from 1, as 0 stands for no slot.
        const auto member =
            characters.JoinCharacter(characterId, static_cast<int>(DBMCharacter::Rarity::Common), false);
        characters.SetPartyMember(DBTParty::StartPartyNo, ++no, member->CharacterUId());
    }
    user.SetCurrentParty(DBTParty::StartPartyNo);
}

void AppModel::SaveSetting(const SystemSetting& setting) {
    // Copied before the assignment below replaces them with those in `setting`. SaveTutorialSteps
    // then puts them back and writes both with a single save.
    std::vector<int> steps = systemSetting().tutoSteps;
    systemSetting() = setting;
    SaveTutorialSteps(std::move(steps));
}

void AppModel::SaveTutorialSteps(std::vector<int> steps) {
    systemSetting().tutoSteps = std::move(steps);
    SaveConfig();
}

void AppModel::SavePrivacySetting(const PrivacySetting& setting) {
    privacySetting() = setting;
    SaveConfig();
}

bool AppModel::LoadConfig() {
    const auto stored = Preferences::Get(KeySaveData);
    if (!stored) {
        // A value that is not a text is damaged, like one that does not open, and is not written over unseen.
        if (Preferences::Has(KeySaveData)) Preferences::SetAside();
        return false;
    }
    // Read outside the try, so that a failure to get the key is not taken for damage and does not
    // set a good text aside.
    const std::string key = CryptKey();
    try {
        // Decoding yields a whole new record before the assignment, so a text that fails to open
        // or parse leaves the held one as it was.
        m_SaveData = JsonParser::Decode<SaveData>(CryptData::Open(key, *stored));
    } catch (const std::runtime_error&) {
        Preferences::SetAside();
        return false;
    }
    // SaveConfig stamps a version on what it writes. A record without one is replaced by the
    // defaults but still counts as loaded.
    if (m_SaveData.version.empty()) m_SaveData.Init();
    return true;
}

bool AppModel::IsConfigSetAside() {
    return Preferences::IsSetAside();
}

bool AppModel::SaveConfig() {
    m_SaveData.version = SaveData::Version;
    if (Preferences::Set(std::string(KeySaveData), CryptData::Seal(CryptKey(), JsonParser::Encode(m_SaveData))))
        return true;
    // Asked for right after the failed write, before another write could replace the error. The
    // change stays in memory, so the next save that succeeds carries it too.
    const FileUtil::WriteFailure failure = FileUtil::KindOfFailure(Preferences::LastWriteError());
    NoticeManager::Push(AppText::GetStr(FileUtil::FailureTextKey(failure)), NoticeInfo::NoticeType::MostImpotant);
    return false;
}

bool AppModel::IsAgreeTermsOfUse() const {
    // Without word from the server, the version that was agreed to is the latest one known.
    return m_SaveData.isAgreeTermsOfUse && (m_TermsOfUseVersion == 0 || m_SaveData.touVerion == m_TermsOfUseVersion);
}

void AppModel::AgreeTermsOfUse() {
    m_SaveData.isAgreeTermsOfUse = true;
    // Stores 0 while the server has named no version. If it later sends 3, the stored 0 no longer
    // matches and the player is asked again.
    m_SaveData.touVerion = m_TermsOfUseVersion;
    SaveConfig();
}

bool AppModel::IsReviewable() const {
    return AppTime::UnixTime() - ReviewSpan >= m_SaveData.utLastReview;
}

void AppModel::SaveReviewed() {
    m_SaveData.utLastReview = AppTime::UnixTime();
    SaveConfig();
    // The reservation is held in memory alone and ends here even if the save failed.
    m_IsNeedReviewPopup = false;
}

void AppModel::SetServerSetting(const ResAPISetting& setting) {
    const std::string& ownVersion = AppConfig::Current().Version;
    if (!setting.v.empty()) {
        m_LatestVersion = setting.v;
        m_IsAppUpdate = IsUpdate(setting.v, ownVersion);
    }
    if (!setting.nv.empty()) {
        m_LimitVersion = setting.nv;
        m_IsNeedAppUpdate = IsUpdate(setting.nv, ownVersion);
    }
    if (setting.tv > 0) m_TermsOfUseVersion = setting.tv;
    // Minutes become seconds, so 5 gives 300. A huge value stops at the limit of an int instead of
    // overflowing.
    if (setting.ad > 0) m_AdInterval = SaturatingMultiply(setting.ad, 60);
    if (setting.adi > 0) m_AdInterstitialInterval = SaturatingMultiply(setting.adi, 60);
    // The new map is built in full before it replaces the old one, so a bad entry leaves the old
    // map whole. A list that is present but empty clears it.
    if (setting.lbs) m_LootBoxAds = KeyedBy(*setting.lbs, &LootBoxAd::bid, &LootBoxAd::ad);
    if (setting.tbs) m_TimeBonusSpans = KeyedBy(*setting.tbs, &TimeBonusSpan::tid, &TimeBonusSpan::ts);
    if (setting.cng > 0) m_ContinueGem = setting.cng;
}

bool AppModel::IsUpdate(std::string_view limitVer, std::string_view appVer) {
    // Compares number by number and not as text, so 1.10 is above 1.9. Equal versions are no
    // update.
    return ParseVersion(limitVer) > ParseVersion(appVer);
}

}  // namespace loam

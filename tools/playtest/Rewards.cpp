// What journeys need of talents, quests, settings and the popups that no button opens.
#include <fmt/core.h>

#include "Nodes.h"
#include "Script.h"
#include "gamestate/models/AppModel.h"
#include "gamestate/models/TalentModel.h"
#include "screens/home/HomeView.h"
#include "screens/home/debug/DebugPopup.h"

namespace loam::playtest {
namespace {

// Lets a play script read talents, settings and consents, and drive the home's debug popup and the
// review prompt. The tables near the end tie script names to these functions, and a static
// initialiser registers them, so no caller names them directly. States format what the model
// singletons hold as text; commands report trouble by throwing Failure.
std::string Talent(const Driver&, std::string_view talentId) {
    const TalentInfo info = TalentModel::Instance().GetTalentInfo(std::stoi(std::string(talentId))).value();
    return info.IsUnlocked() ? std::to_string(info.tTalent->limit) : info.CanUnlock() ? "open" : "locked";
}

std::string Settings(const Driver&, std::string_view) {
    const SystemSetting& setting = AppModel::Instance().systemSetting();
    return fmt::format("{},{:.1f},{:.1f},{}", EnumName(setting.AppLanguage()), setting.volumeSE, setting.volumeBGM,
                       setting.isVibration);
}

std::string OptIns(const Driver&, std::string_view) {
    const AppModel& app = AppModel::Instance();
    return fmt::format("{},{},{}", app.IsAdsTracking(), app.IsFirebaseTracking(), app.IsAppsFlyerTracking());
}

void OpenDebug(const Line&) {
    const Object* home = FindShown("homeView");
    if (!home) throw Failure("the home is not shown");
    home->GetInChildren<DebugPopup>()->ShowDebug(home->Get<HomeView>());
}

// Both the tap and the wait stand inside the try, so an error raised shortly after the tap counts
// too. A Failure with other text is rethrown unchanged, which keeps its real cause. The last throw
// must stay outside the try: inside, its own message would be caught, and a TEXT such as "raised"
// would match it.
void ExpectRefusal(const Line& line) {
    try {
        line.driver.Tap(line.Place(0));
        line.driver.Wait(1);
    } catch (const Failure& failure) {
        if (std::string_view(failure.what()).find(line.Word(1)) != std::string_view::npos) return;
        throw;
    }
    throw Failure("nothing was raised");
}

const Command commands[] = {
    {"open-debug", "shows the home's debug popup", OpenDebug},
    {"reserve-review", "as a fine victory does: the next visit to the home asks for a review",
     [](const Line&) { AppModel::Instance().ReserveReview(); }},
    {"tap-raises PLACE TEXT", "a tap that must raise an error with that text", ExpectRefusal},
};

const State states[] = {
    {"talent:ID", "locked, open, or the use setting once it is unlocked", Talent},
    {"settings", "language,sound,music,vibration", Settings},
    {"opt-ins", "adverts,analytics,attribution", OptIns},
};

// Register gives true, so && goes on to the second table.
const bool registered = Register(commands) && Register(states);

}  // namespace
}  // namespace loam::playtest

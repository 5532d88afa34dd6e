/*
 * Checks the event scripts with the game's own parser. CheckScripts first loads the script of each
 * named tutorial step as a whole, then goes through every script in the folder and hands its lines
 * one by one to CheckLine, which parses each alone and checks the texts, sprites and sounds that
 * it names.
 */
#include <sstream>

#include "Check.h"
#include "engine/core/Strings.h"
#include "engine/resources/Resources.h"
#include "framework/core/AppAudio.h"
#include "gamestate/tutorial/TutorialManager.h"
#include "screens/events/EventScript.h"

namespace loam {
namespace {

// The parser passes over what it does not know, so misspelt words are looked for here.
void CheckLine(const Place& place, const std::string& line) {
    using enum EventAction::ActionType;
    const auto words = Split(line);
    const auto type = EventScriptParser::CommandToAction(words[0]);
    // A leading space is a fault even before a known command. The caller skips blank lines, so
    // line[0] exists.
    if (!place.Require(type != None && line[0] != ' ', "there is no command \"{}\"", words[0])) return;

    std::vector<int> included;
    std::vector<EventAction> steps;
    if (!place.RequireLoads([&] { steps = EventScriptParser::ScriptToEventAction(line, included); })) return;
    if (type == Call) place.Require(!included.empty(), "there is no script {}", words[1]);
    if (type == Talk) place.RequireText(words.size() > 2 ? words[2] : "");
    if (type == ShowImage) place.RequireSprite("sys/" + steps[0].name);
    if (type == PlaySE) place.RequireEnum<AppRes::Sound>("the sound", steps[0].actionId);
    if (type == PlayBGM) place.RequireEnum<AppRes::BGM>("the music", steps[0].actionId);
}

}  // namespace

void CheckScripts(Checker& checker) {
    // Numbers without a name in the enum are skipped. Step 3 is looked for as
    // Database/eventScripts/03.
    for (int step = 1; step < enumLimit<TutorialStep>; ++step) {
        const std::string resource = fmt::format("Database/eventScripts/{:02}", step);
        if (!EnumName(static_cast<TutorialStep>(step)).empty() && checker.RequireResource(resource))
            checker.File(resource).RequireLoads([&] { EventScriptParser::GetEventActions(step); });
    }

    for (const std::string& resource : Resources::List("Database/eventScripts")) {
        // getline splits only at \n, so a \r left in place would stick to the last word of a line.
        std::istringstream lines(ReplaceAll(Resources::Read(resource).value_or(""), "\r\n", "\n"));
        // The loop counts skipped lines too, so that a fault names the line as an editor shows it.
        int number = 1;
        for (std::string line; std::getline(lines, line); ++number)
            if (!Trim(line).empty() && !line.starts_with('#'))
                CheckLine(checker.File(resource).Part(fmt::format("line {}", number)), line);
    }
}

}  // namespace loam

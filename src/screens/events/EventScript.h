// The language of the tutorial's scripts: a command on each line, its words separated by single spaces. Lines that
// begin with '#', or with no known command, are skipped. docs/content.md lists the commands.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace loam {

// One page of the talk window.
struct TalkInfo {
    static constexpr Color ColorNormal = Color::FromBytes(32, 32, 32);

    // A page for each part between blank lines; always at least one.
    static std::vector<TalkInfo> CreateTalks(const std::string& talkName, std::string talkText);

    // Empty for no name plate.
    std::string name;
    std::string talk;
    Color color = ColorNormal;

    bool operator==(const TalkInfo&) const = default;
};

struct EventAction {
    enum class ActionType {
        None,
        Talk,
        TalkOff,
        Pointer,
        ZoomIn,
        ZoomOut,
        ShowImage,
        HideImage,
        PlaySE,
        PlayBGM,
        StopBGM,
        Call
    };

    ActionType actionType = ActionType::None;
    // The pointer, sound or music; for a talk, above 0 asks for the top of the screen.
    int actionId = 0;
    Vec3 position{0};
    std::vector<TalkInfo> talks;
    // The speaker, the tag to point at, or the picture.
    std::string name;

    bool operator==(const EventAction&) const = default;
};

// Texts are looked up in the current language while parsing. A missing or malformed argument, or a script that is
// included a second time, throws ContentError.
namespace EventScriptParser {

// Empty when there is no such script.
std::vector<EventAction> GetEventActions(int scriptId);
// `scriptIds` holds the scripts included so far.
std::vector<EventAction> ScriptToEventAction(std::string script, std::vector<int>& scriptIds);
EventAction::ActionType CommandToAction(std::string_view command);
std::string ParseName(std::string_view word);

}  // namespace EventScriptParser
}  // namespace loam

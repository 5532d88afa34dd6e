/*
 * Turns a script's text into the flat list of actions that a run performs. ScriptToEventAction
 * goes through the lines, and ParseLine reads a command with its arguments. A call is replaced by
 * the actions of the script it names: Include fetches that script and goes back into
 * ScriptToEventAction. The list of included ids is shared down this recursion and stops it from
 * looping.
 */
#include "screens/events/EventScript.h"

#include <fmt/core.h>

#include "engine/core/Strings.h"
#include "framework/core/AppText.h"
#include "framework/core/ResManager.h"

namespace loam {
namespace {

using Type = EventAction::ActionType;

// Unlike Split, this keeps empty pieces.
std::vector<std::string_view> Cut(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> pieces;
    for (size_t end; (end = text.find(separator)) != text.npos; text.remove_prefix(end + separator.size()))
        pieces.push_back(text.substr(0, end));
    // What follows the last separator counts even when empty, so there is at least one piece:
    // "a,,b" gives "a", "" and "b". ParseLine's use of words[0] rests on this.
    pieces.push_back(text);
    return pieces;
}

template <class T>
T ToNumber(std::string_view word) {
    word = Trim(word);
    if (word.starts_with('+')) word.remove_prefix(1);
    T number{};
    ParseValue(word, number);
    return number;
}

// Axes left out stay 0 and pieces past the third are ignored: "3,4" gives (3, 4, 0).
Vec3 ToPoint(std::string_view word) {
    const auto parts = Cut(word, ",");
    Vec3 point(0);
    for (int axis = 0; axis < 3 && axis < std::ssize(parts); ++axis) point[axis] = ToNumber<float>(parts[axis]);
    return point;
}

EventAction ParseLine(std::string_view line) {
    const auto words = Cut(line, " ");
    const auto has = [&](size_t index) { return index < words.size(); };
    // For required arguments; optional ones are asked for with `has` first. ScriptToEventAction
    // turns this exception into a ContentError that quotes the line.
    const auto word = [&](size_t index) {
        if (!has(index)) throw std::invalid_argument("an argument is missing");
        return words[index];
    };

    EventAction action{.actionType = EventScriptParser::CommandToAction(words[0])};
    switch (action.actionType) {
        case Type::Talk:
            // The name comes first, as CreateTalks copies it into each page.
            action.name = EventScriptParser::ParseName(word(1));
            action.talks = TalkInfo::CreateTalks(action.name, AppText::GetStr(word(2)));
            if (has(3)) action.actionId = ToNumber<int>(word(3));
            break;
        case Type::Pointer:
            action.actionId = ToNumber<int>(word(1));
            if (has(2)) action.name = word(2);
            break;
        case Type::ZoomIn: action.position = ToPoint(word(1)); break;
        case Type::ShowImage:
            action.name = word(1);
            if (has(2)) action.position = ToPoint(word(2));
            break;
        case Type::PlaySE:
        case Type::PlayBGM:
        case Type::Call: action.actionId = ToNumber<int>(word(1)); break;
        default: break;
    }
    return action;
}

std::vector<EventAction> Include(int scriptId, std::vector<int>& scriptIds) {
    // Ids stay listed after their script has ended, so calls need not be nested to fail: two lines
    // "call 7" in one script throw at the second. An id without a script is not listed and adds
    // nothing.
    if (std::ranges::count(scriptIds, scriptId) > 0) throw ContentError(fmt::format("loop talk:{}", scriptId));
    auto script = ResManager::Instance().GetEventScript(scriptId);
    if (!script) return {};
    scriptIds.push_back(scriptId);
    return EventScriptParser::ScriptToEventAction(std::move(*script), scriptIds);
}

}  // namespace

std::vector<TalkInfo> TalkInfo::CreateTalks(const std::string& talkName, std::string talkText) {
    // Must come before the cut: "\r\n\r\n" holds no "\n\n" and would not part two pages.
    std::erase(talkText, '\r');
    std::vector<TalkInfo> talks;
    for (const std::string_view page : Cut(talkText, "\n\n")) talks.push_back({talkName, std::string(page)});
    return talks;
}

// Script 5 is listed before its lines are read, so a "call 5" within it throws.
std::vector<EventAction> EventScriptParser::GetEventActions(int scriptId) {
    std::vector<int> scriptIds;
    return Include(scriptId, scriptIds);
}

std::vector<EventAction> EventScriptParser::ScriptToEventAction(std::string script, std::vector<int>& scriptIds) {
    // A '\r' left at the end of a line would cling to its last word, and "talk-off\r" is no known
    // command.
    script = ReplaceAll(std::move(script), "\r\n", "\n");
    std::vector<EventAction> actions;
    for (const std::string_view line : Split(script, "\n")) {
        try {
            EventAction action = ParseLine(line);
            if (action.actionType == Type::Call)
                std::ranges::move(Include(action.actionId, scriptIds), std::back_inserter(actions));
            else if (action.actionType != Type::None)
                actions.push_back(std::move(action));
        } catch (const std::invalid_argument& error) {
            throw ContentError(fmt::format("in the script line \"{}\": {}", line, error.what()));
        }
    }
    return actions;
}

// Lines with '#' need no rule of their own: a first word such as "#" or "#talk" is not in the map
// and gives None, which ScriptToEventAction drops.
Type EventScriptParser::CommandToAction(std::string_view command) {
    static const NameMap<Type> ActionMaps = {
        {"talk", Type::Talk},          {"talk-off", Type::TalkOff}, {"pointer", Type::Pointer},
        {"zoom-in", Type::ZoomIn},     {"zoom-out", Type::ZoomOut}, {"show-img", Type::ShowImage},
        {"hide-img", Type::HideImage}, {"play-se", Type::PlaySE},   {"play-bgm", Type::PlayBGM},
        {"stop-bgm", Type::StopBGM},   {"call", Type::Call}};
    const auto found = ActionMaps.find(command);
    return found == ActionMaps.end() ? Type::None : found->second;
}

// Any word but these two gives an empty name, and so no name plate.
std::string EventScriptParser::ParseName(std::string_view word) {
    if (word == "?") return AppRes::ToText(AppRes::Str::unknown);
    return word == "t" ? AppRes::ToTextNoBreak(AppRes::Str::name_npc_tuto) : "";
}

}  // namespace loam

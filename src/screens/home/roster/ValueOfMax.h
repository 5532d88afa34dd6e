// An amount against a limit or a price, shown alike in all popups of the roster.
#pragma once

#include <string>

#include <fmt/core.h>

#include "framework/core/AppRes.h"
#include "framework/core/GameSettings.h"
#include "framework/ui/UICaptionLabelPanel.h"

namespace loam {

// "value/limit", each number grouped as the header groups it, in the colour that says whether all is well.
inline void ShowValueOfMax(UICaptionLabelPanel& panel, std::int64_t value, std::int64_t max, bool isOK) {
    const GameSettings& settings = *GameSettings::Instance();
    panel.SetLabel(AppRes::ToFormat(AppRes::Str::format_val_max, AppRes::ToNumber(value), AppRes::ToNumber(max)));
    panel.GetLabel()->SetColor(isOK ? settings.UIColorOK : settings.UIColorNG);
}

// "held/price" where the price is the figure to read: what is held stands before it in smaller type, softer while it
// suffices, so that 650 gold held against a price of 20 reads as the 20 it costs; what falls short is all in the
// warning colour.
inline void ShowHeldAgainstPrice(UICaptionLabelPanel& panel, std::int64_t held, std::int64_t price, bool isOK) {
    const GameSettings& settings = *GameSettings::Instance();
    const std::string heldText = isOK ? fmt::format("<size=22><color=#d6cfc6>{}</color></size>", AppRes::ToNumber(held))
                                      : fmt::format("<size=22>{}</size>", AppRes::ToNumber(held));
    panel.SetLabel(AppRes::ToFormat(AppRes::Str::format_val_max, heldText, AppRes::ToNumber(price)));
    panel.GetLabel()->SetColor(isOK ? settings.UIColorOK : settings.UIColorNG);
}

// What is held, where nothing is asked for it.
inline void ShowHeld(UICaptionLabelPanel& panel, std::int64_t held) {
    panel.SetLabel(AppRes::ToNumber(held));
    panel.GetLabel()->SetColor(GameSettings::Instance()->UIColorOK);
}

}  // namespace loam

// An amount against a limit or a price, shown alike in all popups of the roster.
#pragma once

#include "framework/core/AppRes.h"
#include "framework/core/GameSettings.h"
#include "framework/ui/UICaptionLabelPanel.h"

namespace loam {

// "value/limit", each number grouped as the header groups it, in the colour that says whether all is well.
inline void ShowValueOfMax(UICaptionLabelPanel& panel, std::int64_t value, std::int64_t max, bool isOK) {
    const GameSettings& settings = *GameSettings::Instance();
    const auto number = [](std::int64_t n) { return AppRes::ToFormat(AppRes::Str::format_number, n); };
    panel.SetLabel(AppRes::ToFormat(AppRes::Str::format_val_max, number(value), number(max)));
    panel.GetLabel()->SetColor(isOK ? settings.UIColorOK : settings.UIColorNG);
}

}  // namespace loam

// How a guard is pictured, the same on every button and popup.
#pragma once

#include "gamestate/ui/IconPanel.h"

namespace loam {

class Member;

void ShowPortrait(IconPanel& panel, const DBMCharacter& mChara, int rarity, std::string caption = {});
// With the guard's level as the caption.
void ShowPortrait(IconPanel& panel, const Member& member);
// Does nothing without an image.
void ShowKind(Image* image, const DBMCharacter& mChara);

}  // namespace loam

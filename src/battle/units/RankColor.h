// The cloth colour of a rank, which a guard and its board unit share.
#pragma once

#include "database/master/DBMCharacter.h"

namespace loam {

// A place in the settings' rank colours, before it wraps. It passes over the colour that the kind wears already.
int RankColorIndex(int rank, DBMCharacter::CharacterKind kind);
// Transparent, which changes nothing, when the settings list no colours.
Color RankColor(int rank, DBMCharacter::CharacterKind kind);

}  // namespace loam

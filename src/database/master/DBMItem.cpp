/*
 * Decides whether a kind of character may wear an item.
 */
#include "database/master/DBMItem.h"

namespace loam {

bool DBMItem::IsEquipable(DBMCharacter::CharacterKind characterKind) const {
    const int kind = static_cast<int>(characterKind);
    // Kind n reads bit n - 1, so an equipable_kind of 5 admits kinds 1 (Fighter) and 3 (Wizzard).
    // The range test comes first because None would shift by -1.
    return itemKind() == ItemKind::Artifact && kind >= 1 && kind <= DBMCharacter::KindCount &&
           (equipable_kind >> (kind - 1) & 1);
}

}  // namespace loam

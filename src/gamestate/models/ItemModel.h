// The player's item stacks: how many copies are owned and how many of those are worn. Moving copies that are not
// there raises RuleError and changes nothing.
#pragma once

#include <vector>

#include "framework/core/Singleton.h"
#include "gamestate/info/ItemInfo.h"

namespace loam {

class ItemModel : public SingletonBase<ItemModel> {
public:
    using ItemKind = DBMItem::ItemKind;

    RowPtr<DBMItem> GetMasterItem(int itemId) const;
    // The items of a kind by id; for None, all items in file order.
    RowList<DBMItem> GetMasterItems(ItemKind itemKind) const;

    RowPtr<DBTItem> GetItem(int itemId) const;
    RowList<DBTItem> GetItems() const;
    std::vector<ItemInfo> GetItemInfos(ItemKind itemKind) const;
    // Worn copies do not count.
    bool HasItem(int itemId, int count) const;

    void AddItem(int itemId, int count);
    void ConsumeItem(int itemId, int count);
    void EquipItem(int itemId, int equipCount);
    void UnequipItem(int itemId, int unequipCount);
};

}  // namespace loam

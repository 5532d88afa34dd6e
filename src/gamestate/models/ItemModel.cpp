/*
 * Looks up items and changes the player's stacks. A change copies the stored row, tests it, alters
 * the copy and writes it back through Store, so a throw comes before any write. Wearing an item
 * moves the equip number and leaves the owned count alone.
 */
#include "gamestate/models/ItemModel.h"

#include "database/core/DBModel.h"
#include "framework/util/Extensions.h"
#include "framework/util/Saturate.h"
#include "gamestate/models/RuleError.h"

namespace loam {

namespace {

DBTItem RequireStack(int itemId) {
    const auto stack = DBModel::Instance().dbTItemCache.Find(itemId);
    if (!stack) throw RuleError("t_item:{} not found", itemId);
    return *stack;
}

// Tests the usable copies rather than the owned ones, so worn copies can be neither consumed nor
// worn a second time. With 5 owned and 2 worn, a request for 4 throws.
DBTItem RequireUsable(int itemId, int count) {
    const DBTItem stack = RequireStack(itemId);
    if (stack.UsableCount() < count)
        throw RuleError("t_item:{} count is not enough:{}/{}", itemId, stack.UsableCount(), count);
    return stack;
}

void Store(const DBTItem& stack) {
    DBModel::Instance().dbTItemCache.Upsert(stack);
}

}  // namespace

RowPtr<DBMItem> ItemModel::GetMasterItem(int itemId) const {
    return DBModel::Instance().dbMItemCache.Find(itemId);
}

RowList<DBMItem> ItemModel::GetMasterItems(ItemKind itemKind) const {
    RowList<DBMItem> items = DBModel::Instance().dbMItemCache.GetAllRecords();
    if (itemKind == ItemKind::None) return items;
    std::erase_if(items, [&](const auto& item) { return item->itemKind() != itemKind; });
    return SortedBy(std::move(items), &DBMItem::item_id);
}

RowPtr<DBTItem> ItemModel::GetItem(int itemId) const {
    return DBModel::Instance().dbTItemCache.Find(itemId);
}

RowList<DBTItem> ItemModel::GetItems() const {
    return DBModel::Instance().dbTItemCache.GetAllRecords();
}

std::vector<ItemInfo> ItemModel::GetItemInfos(ItemKind itemKind) const {
    std::vector<ItemInfo> infos;
    // An item the player has never had is listed too, with a null stack.
    for (const auto& item : GetMasterItems(itemKind)) infos.push_back({item, GetItem(item->item_id)});
    return infos;
}

bool ItemModel::HasItem(int itemId, int count) const {
    const auto stack = GetItem(itemId);
    // Without a row the answer is false, even for a count of 0.
    return stack && stack->UsableCount() >= count;
}

void ItemModel::AddItem(int itemId, int count) {
    // Returns before the lookup, so an empty grant creates no row and raises nothing, even for an
    // unknown item.
    if (count <= 0) return;
    if (!GetMasterItem(itemId)) throw RuleError("m_item not found");
    const auto stored = GetItem(itemId);
    // The first copy of an item starts a new stack.
    DBTItem stack = stored ? *stored : DBTItem{.item_id = itemId};
    // A full stack stays at the int limit, and copies beyond it are lost.
    stack.count = SaturatingAdd(stack.count, count);
    Store(stack);
}

void ItemModel::ConsumeItem(int itemId, int count) {
    DBTItem stack = RequireUsable(itemId, count);
    // A stack that falls to 0 keeps its row.
    stack.count -= count;
    Store(stack);
}

void ItemModel::EquipItem(int itemId, int equipCount) {
    DBTItem stack = RequireUsable(itemId, equipCount);
    // The owned count stays, so the usable count is what shrinks.
    stack.equip += equipCount;
    Store(stack);
}

void ItemModel::UnequipItem(int itemId, int unequipCount) {
    DBTItem stack = RequireStack(itemId);
    // Keeps the worn number from going negative: with 1 worn, taking off 2 throws.
    if (stack.equip < unequipCount)
        throw RuleError("t_item:{} equip is not enough:{}/{}", itemId, stack.equip, unequipCount);
    stack.equip -= unequipCount;
    Store(stack);
}

}  // namespace loam

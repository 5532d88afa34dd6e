// The loot boxes of the shop, and the weight of each rarity in them.
#pragma once

#include "database/core/DBCacheMaster.h"

namespace loam {

struct DBMLootBox {
    static constexpr std::string_view TableName = "dbm_lootbox";

    // How a draw is paid.
    enum class DrawType { ViewAd, UseGem, UseTicket, FreeDraw };

    int loot_box_id = 0;
    std::string name_key, info_key;
    int use_ad = 0;
    // The price of one draw.
    int gem = 0;
    std::string icon_key;
    int prefab_id = 0;
    LOAM_JSON_FIELDS(DBMLootBox, loot_box_id, name_key, info_key, use_ad, gem, icon_key, prefab_id)

    int ToKey() const { return loot_box_id; }
    bool UseAd() const { return use_ad > 0; }
};
using DBMLootBoxCache = DBCacheMaster<DBMLootBox>;

struct KeyDBMLootBoxDetail {
    int loot_box_id = 0, rarity = 0;
    auto operator<=>(const KeyDBMLootBoxDetail&) const = default;
};

struct DBMLootBoxDetail {
    static constexpr std::string_view TableName = "dbm_lootbox_detail";

    int loot_box_id = 0, rarity = 0;
    int box_rate = 0;
    LOAM_JSON_FIELDS(DBMLootBoxDetail, loot_box_id, rarity, box_rate)

    KeyDBMLootBoxDetail ToKey() const { return {loot_box_id, rarity}; }
};

class DBMLootBoxDetailCache : public DBCacheIndexed<DBMLootBoxDetail> {
public:
    // Least likely first.
    const RowList<DBMLootBoxDetail>* FindByLootBoxId(int lootBoxId) const { return FindGroup(lootBoxId); }

private:
    void OnAfterImport() override;
};

}  // namespace loam

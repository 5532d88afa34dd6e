// The guards that wait for room in the roster. Its entries react only while there is room.
#pragma once

#include "engine/ui/RecycledGrid.h"
#include "framework/ui/UIBasePopup.h"
#include "framework/ui/UIClickablePanel.h"
#include "framework/ui/UIControls.h"
#include "screens/common/IconPanelButton.h"

namespace loam {

class CharaStockPopup : public UIBasePopup {
public:
    enum class DoneAction { None, Joined };

    void ShowCharaStock(UIView* parent, const std::vector<CharaStockInfo>& stockInfos, int nowChara, int maxChara,
                        std::function<void(DoneAction)> onClose = {});
    // After a transfer. The list stays where it is scrolled to.
    void RefreshCharaStock(const std::vector<CharaStockInfo>& stockInfos, int nowChara, int maxChara);

    Event<const CharaStockInfo&> onConfirmTransfer;

    LOAM_FIELDS(UIBasePopup, pnlClickable, btnClose, lblNoStock, pnlCharaSpace, btnCharaStockBase, scrStock)

protected:
    void Started() override;

private:
    RecycledGrid& List();
    void SetCharacterStocks(const std::vector<CharaStockInfo>& stockInfos, int nowChara, int maxChara);

    Handle<UIClickablePanel> pnlClickable;
    Handle<UISoundButton> btnClose;
    Handle<Label> lblNoStock;
    Handle<UICaptionLabelPanel> pnlCharaSpace;
    Handle<CharacterStockButton> btnCharaStockBase;
    Handle<UIScrollRect> scrStock;

    std::vector<CharaStockInfo> m_StockInfos;
    bool m_HasRoom = false, m_IsJoinCharacter = false;
};

}  // namespace loam

/*
 * Lists the stocked guards in a recycled grid and raises onConfirmTransfer for the one tapped.
 * Both the first showing and a refresh fill it through SetCharacterStocks, which keeps its own
 * copy of the entries; the grid's cells read that copy by index.
 */
#include "screens/home/roster/CharaStockPopup.h"

#include "framework/ui/ListWindow.h"
#include "framework/ui/UIHelpers.h"
#include "screens/home/roster/ValueOfMax.h"

namespace loam {

LOAM_REGISTER(CharaStockPopup);

void CharaStockPopup::Started() {
    SetupClose(*this, btnClose, pnlClickable);
}

void CharaStockPopup::ShowCharaStock(UIView* parent, const std::vector<CharaStockInfo>& stockInfos, int nowChara,
                                     int maxChara, std::function<void(DoneAction)> onClose) {
    SetCharacterStocks(stockInfos, nowChara, maxChara);
    scrStock->ScrollToTop();
    // The flag is read when the popup closes, not when it opens, so a refresh in between turns the
    // answer into Joined.
    ShowModal(parent, [this, onClose = std::move(onClose)] {
        if (onClose) onClose(m_IsJoinCharacter ? DoneAction::Joined : DoneAction::None);
    });
}

void CharaStockPopup::RefreshCharaStock(const std::vector<CharaStockInfo>& stockInfos, int nowChara, int maxChara) {
    m_IsJoinCharacter = true;
    SetCharacterStocks(stockInfos, nowChara, maxChara);
}

RecycledGrid& CharaStockPopup::List() {
    RecycledGrid& list = *scrStock->Content().Get<RecycledGrid>();
    // List() runs at each fill and each tap, so the callbacks are set only once.
    if (!list.IsSetUp())
        list.Setup(
            [this]() -> Object& {
                CharacterStockButton& button = CreateFromTemplate(*btnCharaStockBase);
                button.onClick.Add(*this, [this, &button] {
                    // The entry that the cell shows now.
                    const int index = List().IndexOf(button.GetObject());
                    // The event gets a copy, because a handler that calls RefreshCharaStock
                    // replaces m_StockInfos, and a reference into it would dangle.
                    if (index >= 0) onConfirmTransfer(CharaStockInfo(m_StockInfos.at(static_cast<size_t>(index))));
                });
                return button.GetObject();
            },
            [this](Object& cell, int index) {
                auto& button = *cell.Get<CharacterStockButton>();
                button.SetCharacterStorageInfo(m_StockInfos.at(static_cast<size_t>(index)));
                button.SetInteractable(m_HasRoom);
            });
    return list;
}

void CharaStockPopup::SetCharacterStocks(const std::vector<CharaStockInfo>& stockInfos, int nowChara, int maxChara) {
    // Both members are set before SetCount, as the cells' fill callback reads them. With 29 of 30
    // the entries can be tapped, with 30 of 30 they cannot.
    m_HasRoom = nowChara < maxChara;
    ShowValueOfMax(*pnlCharaSpace, nowChara, maxChara, m_HasRoom);
    m_StockInfos = stockInfos;
    if (auto* window = scrStock->GetObject().GetInParents<ListWindow>())
        m_StockInfos.empty() ? window->ShowWhole() : window->Fit(static_cast<int>(m_StockInfos.size()));
    List().SetCount(static_cast<int>(m_StockInfos.size()));
    lblNoStock->GetObject().SetActive(stockInfos.empty());
}

}  // namespace loam

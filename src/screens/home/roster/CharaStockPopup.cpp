#include "screens/home/roster/CharaStockPopup.h"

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
    ShowModal(parent, [this, onClose = std::move(onClose)] {
        if (onClose) onClose(m_IsJoinCharacter ? DoneAction::Joined : DoneAction::None);
    });
}

void CharaStockPopup::RefreshCharaStock(const std::vector<CharaStockInfo>& stockInfos, int nowChara, int maxChara) {
    m_IsJoinCharacter = true;
    SetCharacterStocks(stockInfos, nowChara, maxChara);
}

void CharaStockPopup::SetCharacterStocks(const std::vector<CharaStockInfo>& stockInfos, int nowChara, int maxChara) {
    const bool hasRoom = nowChara < maxChara;
    ShowValueOfMax(*pnlCharaSpace, nowChara, maxChara, hasRoom);
    RemovePanels(m_CharaStockButtons);
    for (const CharaStockInfo& info : stockInfos) {
        CharacterStockButton& button = AddPanel(*btnCharaStockBase, m_CharaStockButtons);
        button.SetCharacterStorageInfo(info);
        button.SetInteractable(hasRoom);
        button.onClick.Add(*this, [this, info] { onConfirmTransfer(info); });
    }
    lblNoStock->GetObject().SetActive(stockInfos.empty());
}

}  // namespace loam

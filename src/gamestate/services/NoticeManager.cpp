#include "gamestate/services/NoticeManager.h"

#include "engine/scene/Templates.h"

namespace loam {

LOAM_REGISTER(NoticeManager);

NoticeManager* NoticeManager::Instance() {
    if (ExistInstance() || Scenes::FindComponent<NoticeManager>()) return &SingletonBehaviour::Instance();
    const Object* source = Templates::Find(TemplateName);
    NoticeManager* made = source ? source->Clone().Get<NoticeManager>() : nullptr;
    if (made && made->pnlNotice) made->pnlNotice->Hide();
    return made;
}

void NoticeManager::Push(std::string message, NoticeInfo::NoticeType noticeType) {
    if (NoticeManager* manager = Instance()) manager->PushNotice(std::move(message), noticeType);
}

void NoticeManager::KeepClearOf(std::vector<const Object*> areas) {
    if (NoticeManager* manager = Instance(); manager && manager->pnlNotice)
        manager->pnlNotice->KeepClearOf(std::move(areas));
}

void NoticeManager::PushNotice(std::string message, NoticeInfo::NoticeType noticeType) {
    if (pnlNotice) pnlNotice->PushNotice({noticeType, std::move(message)});
}

}  // namespace loam

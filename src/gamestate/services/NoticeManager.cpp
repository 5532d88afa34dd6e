/*
 * Brings a notice from any caller to the panel of one shared manager, which Instance finds in the
 * scene or clones from a template.
 */
#include "gamestate/services/NoticeManager.h"

#include "engine/scene/Templates.h"

namespace loam {

LOAM_REGISTER(NoticeManager);

NoticeManager* NoticeManager::Instance() {
    // The scene is searched as well, so that a manager already placed there is used and no second
    // one is cloned.
    if (ExistInstance() || Scenes::FindComponent<NoticeManager>()) return &SingletonBehaviour::Instance();
    const Object* source = Templates::Find(TemplateName);
    NoticeManager* made = source ? source->Clone().Get<NoticeManager>() : nullptr;
    // A new clone starts with its panel hidden, before the first notice reaches it.
    if (made && made->pnlNotice) made->pnlNotice->Hide();
    return made;
}

void NoticeManager::Push(std::string message, NoticeInfo::NoticeType noticeType) {
    if (NoticeManager* manager = Instance()) manager->PushNotice(std::move(message), noticeType);
}

void NoticeManager::PushNotice(std::string message, NoticeInfo::NoticeType noticeType) {
    if (pnlNotice) pnlNotice->PushNotice({noticeType, std::move(message)});
}

}  // namespace loam

// The one place for short in-game notices, whichever screen is showing.
#pragma once

#include <string>

#include "framework/core/Singleton.h"
#include "framework/ui/NoticePanel.h"

namespace loam {

class NoticeManager : public SingletonBehaviour<NoticeManager> {
public:
    static constexpr std::string_view TemplateName = "Prefabs/UI/NoticeManager";

    // Made from its template on first use; null when that is missing.
    static NoticeManager* Instance();
    // Does nothing without an instance.
    static void Push(std::string message, NoticeInfo::NoticeType noticeType = NoticeInfo::NoticeType::Normal);

    void PushNotice(std::string message, NoticeInfo::NoticeType noticeType);

    LOAM_FIELDS(Component, pnlNotice)

private:
    Handle<NoticePanel> pnlNotice;
};

}  // namespace loam

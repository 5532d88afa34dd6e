// Shares a picture of the screen, which it leaves in the data folder. A new request replaces one that is still waiting
// for its picture, and a picture that is never written shares nothing.
#pragma once

#include <memory>
#include <string>

#include "framework/core/Singleton.h"

namespace loam {

class ShareService {
public:
    // A desktop has no share sheet, so it tells in a notice where the picture was written.
    static std::unique_ptr<ShareService> MakeDesktop();
    virtual ~ShareService() = default;

    virtual void OpenSheet(const std::string& message, const std::string& url, const std::string& imagePath) = 0;
};

class SocialShareManager : public SingletonBase<SocialShareManager> {
public:
    static constexpr const char* CaptureFilename = "screen.png";
    // The notice of where a desktop has put the picture, given its path.
    static constexpr std::string_view SavedTextKey = "msg_share_saved";

    // `onDone` runs once the sheet has opened, unless the caller has gone by then.
    void ShareScreen(const Tracked& caller, std::string msg, std::string url, Action onDone);

private:
    RoutineHandle m_Share;
};

}  // namespace loam

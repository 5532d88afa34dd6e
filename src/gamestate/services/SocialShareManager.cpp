#include "gamestate/services/SocialShareManager.h"

#include <filesystem>

#include <fmt/core.h>

#include "engine/core/Environment.h"
#include "engine/render/Screen.h"
#include "framework/core/Outside.h"
#include "framework/util/FileUtil.h"
#include "gamestate/models/AppModel.h"

namespace loam {
namespace {

class DesktopShare final : public ShareService {
public:
    void OpenSheet(const std::string&, const std::string&, const std::string& imagePath) override {
        std::string url = "file://";
        for (const unsigned char letter : std::filesystem::absolute(imagePath).string()) {
            const bool isPlain = std::isalnum(letter) || std::string_view("/-._").find(letter) != std::string::npos;
            url += isPlain ? std::string(1, letter) : fmt::format("%{:02X}", letter);
        }
        Env().openUrl(url);
    }
};

Routine Share(std::string msg, std::string url, Action onDone) {
    const std::string path = AppModel::DataPath() + SocialShareManager::CaptureFilename;
    FileUtil::DeleteFile(path);
    // A capture appears whole or not at all.
    Screen::CaptureToFile(path);
    while (!FileUtil::IsExistFile(path)) co_await NextFrame();
    Outside<ShareService>().OpenSheet(msg, url, path);
    if (onDone) onDone();
}

}  // namespace

std::unique_ptr<ShareService> ShareService::MakeDesktop() {
    return std::make_unique<DesktopShare>();
}

void SocialShareManager::ShareScreen(const Tracked& caller, std::string msg, std::string url, Action onDone) {
    if (onDone) onDone = Bind(caller, std::move(onDone));
    m_Share.Stop();
    m_Share = StartRoutineOn(*this, Share(std::move(msg), std::move(url), std::move(onDone)));
}

}  // namespace loam

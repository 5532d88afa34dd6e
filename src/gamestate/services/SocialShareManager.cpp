#include "gamestate/services/SocialShareManager.h"

#include <filesystem>

#include <fmt/core.h>

#include "engine/render/Screen.h"
#include "framework/core/AppText.h"
#include "framework/core/Outside.h"
#include "framework/util/FileUtil.h"
#include "framework/util/FormatText.h"
#include "gamestate/models/AppModel.h"
#include "gamestate/services/NoticeManager.h"

namespace loam {
namespace {

class DesktopShare final : public ShareService {
public:
    // Nothing on a desktop stands for a share sheet, and a viewer thrown over the game would hide it: the notice tells
    // where the picture is, and standard error gives its path as well.
    void OpenSheet(const std::string&, const std::string&, const std::string& imagePath) override {
        const std::string path = std::filesystem::absolute(imagePath).lexically_normal().string();
        fmt::print(stderr, "note: the shared picture is at {}\n", path);
        NoticeManager::Push(FormatText(AppText::GetStr(SocialShareManager::SavedTextKey), FileUtil::ShownPlace(path)));
    }
};

Routine Share(std::string msg, std::string url, Action onDone) {
    const std::string path = AppModel::DataPath() + SocialShareManager::CaptureFilename;
    // What stands in the picture's place and cannot be taken away, as a folder with files in it, leaves no picture.
    std::error_code error;
    std::filesystem::remove(path, error);
    if (error) {
        fmt::print(stderr, "note: the picture cannot be written at {}: {}\n", path, error.message());
        co_return;
    }
    // A capture appears whole or not at all.
    const RoutineHandle capture = Screen::CaptureToFile(path);
    while (capture.IsRunning()) co_await NextFrame();
    if (!std::filesystem::is_regular_file(path, error)) co_return;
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

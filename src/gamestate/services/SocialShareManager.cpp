#include "gamestate/services/SocialShareManager.h"

#include <filesystem>

#include "engine/core/Environment.h"
#include "engine/render/Screen.h"
#include "engine/text/Markup.h"
#include "framework/core/AppText.h"
#include "framework/core/Outside.h"
#include "framework/util/FileUtil.h"
#include "framework/util/FormatText.h"
#include "gamestate/models/AppModel.h"
#include "gamestate/services/NoticeManager.h"

namespace loam {
namespace {

// The path as the player would write it, with the home folder as "~", as a text for a label: it may break before each
// separator only, never inside a folder's name, and a folder's name is never read as markup.
std::string ShownPath(const std::string& path) {
    std::string_view home = Env().homeFolder;
    while (home.ends_with('/')) home.remove_suffix(1);
    const bool isAtHome =
        !home.empty() && path.starts_with(home) && path.size() > home.size() && path[home.size()] == '/';
    const std::string written = isAtHome ? "~" + path.substr(home.size()) : path;
    std::string shown;
    for (size_t i = 0; i < written.size(); ++i) {
        if (written[i] == '/' && i > 0) shown += Markup::ZeroWidthSpace;
        shown += written[i];
    }
    return Markup::Escape(shown);
}

class DesktopShare final : public ShareService {
public:
    // Nothing on a desktop stands for a share sheet, and a viewer thrown over the game would hide it: the notice tells
    // where the picture is, and a player who wants it opens that folder.
    void OpenSheet(const std::string&, const std::string&, const std::string& imagePath) override {
        const std::string path = std::filesystem::absolute(imagePath).lexically_normal().string();
        NoticeManager::Push(FormatText(AppText::GetStr(SocialShareManager::SavedTextKey), ShownPath(path)));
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

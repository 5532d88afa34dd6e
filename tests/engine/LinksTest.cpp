#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/platform/Links.h"

namespace loam {
namespace {

namespace fs = std::filesystem;

class LinksTest : public testing::Test {
protected:
    LinksTest() {
        if (!::mkdtemp(m_Root.data())) throw std::runtime_error("cannot make a folder");
        for (const char* folder : {"own", "own/Pages", "other"}) fs::create_directory(fs::path(m_Root) / folder);
        for (const char* file : {"own/Pages/privacy_en.html", "own/Pages/a page.html", "own/screen.png",
                                 "own/preferences.json", "own/Pages/run.desktop", "other/page.html"})
            std::ofstream(fs::path(m_Root) / file) << "x";
        fs::create_symlink(fs::path(m_Root) / "other/page.html", fs::path(m_Root) / "own/Pages/away.html");
    }
    ~LinksTest() override {
        std::error_code ignored;
        fs::remove_all(m_Root, ignored);
    }

    std::string Url(const std::string& file) const { return FileUrl(m_Root + "/" + file); }

    std::string m_Root = fs::temp_directory_path() / "loamtassel-links-XXXXXX";
};

TEST_F(LinksTest, OnlyWebPagesAndTheGamesOwnPagesAndPicturesAreOpened) {
    const std::vector<std::string> own = {m_Root + "/own"};
    const struct {
        std::string url;
        bool isOpened;
    } cases[] = {
        {"https://example.org/privacy", true},
        {"http://example.org/", true},
        {Url("own/Pages/privacy_en.html"), true},
        {Url("own/Pages/a page.html"), true},
        {Url("own/screen.png"), true},
        {Url("own/Pages/../Pages/privacy_en.html"), true},
        // Not a page or a picture, or not there.
        {Url("own/preferences.json"), false},
        {Url("own/Pages/run.desktop"), false},
        {Url("own/Pages"), false},
        {Url("own/Pages/missing.html"), false},
        // Outside the game's folders, however the address leads there.
        {Url("other/page.html"), false},
        {Url("own/../other/page.html"), false},
        {Url("own/Pages/away.html"), false},
        {"file://" + m_Root + "/own%2F..%2Fother/page.html", false},
        {"file://" + m_Root + "/own/Pages/privacy_en.html%00.png", false},
        {"file://" + m_Root + "/own/Pages/privacy_en.html%", false},
        {"file://own/screen.png", false},
        // Other schemes that the system's opener would take.
        {"ftp://example.org/", false},
        {"javascript:alert(1)", false},
        {m_Root + "/own/screen.png", false},
        {"", false},
    };
    for (const auto& [url, isOpened] : cases) EXPECT_EQ(IsOpenableLink(url, own), isOpened) << url;
    EXPECT_FALSE(IsOpenableLink(Url("own/screen.png"), {}));
    EXPECT_FALSE(IsOpenableLink(Url("own/screen.png"), std::vector<std::string>{""}));
}

TEST_F(LinksTest, AFileAddressSpellsOutEveryUnusualByte) {
    EXPECT_EQ(FileUrl("/home/ana/.local/share/a b#?%é.png"), "file:///home/ana/.local/share/a%20b%23%3F%25%C3%A9.png");
}

}  // namespace
}  // namespace loam

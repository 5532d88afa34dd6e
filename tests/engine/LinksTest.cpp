/*
 * Builds a small tree of pages, pictures and saved data in a temporary folder and asks
 * IsOpenableLink about addresses into it and elsewhere. The tree is real because some answers
 * depend on what is on the disk, such as a missing page or a symbolic link. Each test gets its own
 * tree, which the constructor makes and the destructor removes.
 */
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
        // mkdtemp writes the real name over the six X's in place; m_Root is already set, as
        // members are initialised before this body.
        if (!::mkdtemp(m_Root.data())) throw std::runtime_error("cannot make a folder");
        for (const char* folder : {"resources", "resources/Pages", "data", "other"})
            fs::create_directory(fs::path(m_Root) / folder);
        for (const char* file :
             {"resources/Pages/privacy_en.html", "resources/Pages/a page.html", "resources/Pages/PRIVACY_ja.HTML",
              "resources/Pages/icon.png", "resources/Pages/run.desktop", "data/screen.png", "data/page.html",
              "data/preferences.json", "other/page.html"})
            std::ofstream(fs::path(m_Root) / file) << "x";
        // The link has a page's name and lies among the pages, but its target does not, so a check
        // of the name alone would let it pass.
        fs::create_symlink(fs::path(m_Root) / "other/page.html", fs::path(m_Root) / "resources/Pages/away.html");
    }
    ~LinksTest() override {
        std::error_code ignored;
        fs::remove_all(m_Root, ignored);
    }

    std::string Url(const std::string& file) const { return FileUrl(m_Root + "/" + file); }

    std::string m_Root = fs::temp_directory_path() / "loamtassel-links-XXXXXX";
};

TEST_F(LinksTest, OnlyWebPagesAndThePagesAmongTheResourcesAreOpened) {
    const std::string resources = m_Root + "/resources";
    // The space in "a page.html" arrives as %20, so an address must be decoded before the file is
    // looked up. Decoded, %2F..%2F becomes a step up that leads to other.
    const struct {
        std::string url;
        bool isOpened;
    } cases[] = {
        {"https://example.org/privacy", true},
        {"http://example.org/", true},
        {Url("resources/Pages/privacy_en.html"), true},
        {Url("resources/Pages/a page.html"), true},
        {Url("resources/Pages/PRIVACY_ja.HTML"), true},
        // Not a page, or not there.
        {Url("resources/Pages/icon.png"), false},
        {Url("resources/Pages/run.desktop"), false},
        {Url("resources/Pages"), false},
        {Url("resources/Pages/missing.html"), false},
        // What the player and the game wrote, pictures and pages alike.
        {Url("data/screen.png"), false},
        {Url("data/page.html"), false},
        {Url("data/preferences.json"), false},
        // Outside the resources, however the address leads there, and any step up.
        {Url("other/page.html"), false},
        {Url("resources/../other/page.html"), false},
        {Url("resources/Pages/../Pages/privacy_en.html"), false},
        {Url("resources/Pages/away.html"), false},
        {"file://" + m_Root + "/resources%2F..%2Fother/page.html", false},
        {"file://" + m_Root + "/resources/Pages/privacy_en.html%00.png", false},
        {"file://" + m_Root + "/resources/Pages/privacy_en.html%", false},
        {"file://resources/Pages/privacy_en.html", false},
        {"file:" + m_Root + "/resources/Pages/privacy_en.html", false},
        {"file:///etc/hostname", false},
        // Other schemes that the system's opener would take.
        {"ftp://example.org/", false},
        {"javascript:alert(1)", false},
        {"data:text/html,<p>x</p>", false},
        {"mailto:someone@example.org", false},
        {"smb://example.org/share/page.html", false},
        {"https:example.org", false},
        {" https://example.org/", false},
        {m_Root + "/resources/Pages/privacy_en.html", false},
        {"", false},
    };
    for (const auto& [url, isOpened] : cases) EXPECT_EQ(IsOpenableLink(url, resources), isOpened) << url;
    // The page that opens above is refused when the resources folder is an empty string or does
    // not exist.
    EXPECT_FALSE(IsOpenableLink(Url("resources/Pages/privacy_en.html"), ""));
    EXPECT_FALSE(IsOpenableLink(Url("resources/Pages/privacy_en.html"), m_Root + "/missing"));
}

TEST_F(LinksTest, AFileAddressSpellsOutEveryUnusualByte) {
    // Slashes, dots and letters stay here; the space becomes %20, the percent sign itself %25, and
    // é, two bytes in UTF-8, becomes %C3%A9.
    EXPECT_EQ(FileUrl("/home/ana/.local/share/a b#?%é.png"), "file:///home/ana/.local/share/a%20b%23%3F%25%C3%A9.png");
}

}  // namespace
}  // namespace loam

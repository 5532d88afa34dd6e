// Packs a little project of its own, with one drawing of two sprites, by the rules that each case gives.
#include <fstream>
#include <regex>

#include <fmt/core.h>
#include <gmock/gmock.h>
#include <unistd.h>

#include "contenttool/Pack.h"
#include "engine/core/Errors.h"

namespace loam {
namespace {

using testing::HasSubstr;

// The two sprites are shaped so that a square box stops each on a different side: "tall" is 100 by
// 200 and "wide" is 200 by 50. The sheet is only 100 high, yet the first test expects "tall" at
// its full 200.
constexpr const char* Drawings = R"(<svg xmlns="http://www.w3.org/2000/svg" width="300" height="100">
  <svg id="tall" x="0" y="0" width="100" height="200"><rect width="100" height="200" fill="#336633"/></svg>
  <svg id="wide" x="100" y="0" width="200" height="50"><rect width="200" height="50" fill="#663333"/></svg>
</svg>)";

class PackArtTest : public testing::Test {
protected:
    // A project is rewritten by each Pack of a test, and its folder goes only when the test ends.
    void TearDown() override { fs::remove_all(m_Project); }

    // The sprite lines of the atlas's index.
    std::string Pack(const std::string& rules) {
        // An ofstream makes no folders, so without this line the rules and the drawing would not
        // be written. Each stream is a temporary that closes at the end of its statement, so both
        // files are complete when the packer reads them.
        fs::create_directories(m_Project / "assets/art/props");
        std::ofstream(m_Project / "assets/art/atlases.json") << rules;
        std::ofstream(m_Project / "assets/art/props/yard.svg") << Drawings;
        Packer packer(m_Project, m_Project / "out");
        PackArt(packer);
        // Only this one index is read back, so the rules of a case must name their atlas "shed".
        return Packer::Read(m_Project / "out/Atlases/Index/shed.xml");
    }

    // The width and height that the sprite takes on its page.
    static std::string SizeOn(const std::string& index, const std::string& sprite) {
        std::smatch found;
        // An area is four numbers, and only the last two are captured: area="2 2 20 40" gives "20
        // 40". A sprite that the index lacks gives "none".
        const std::regex area("name=\"" + sprite + "\" area=\"[0-9]+ [0-9]+ ([0-9]+ [0-9]+)\"");
        return std::regex_search(index, found, area) ? found[1].str() : "none";
    }

    // The process id keeps test processes that run at the same time out of each other's folders.
    const fs::path m_Project = fs::temp_directory_path() / fmt::format("pack-art-{}", ::getpid());
};

// The copies keep their proportions. "tall" shrinks by 40/200 to 20 by 40, and "wide" by 40/200 to
// 40 by 10, while the second rule still packs both at full size under their own names.
TEST_F(PackArtTest, ACopyFillsItsBoxAndTheSpriteGoesOnToItsOwnRule) {
    const std::string index = Pack(R"([
        {"name": "shed", "copyAs": "map/", "fit": [40, 40], "sprites": ["props/tall", "props/wide"]},
        {"name": "shed", "sprites": ["props/"]}
    ])");
    EXPECT_EQ(SizeOn(index, "map/tall"), "20 40");
    EXPECT_EQ(SizeOn(index, "map/wide"), "40 10");
    EXPECT_EQ(SizeOn(index, "props/tall"), "100 200");
    EXPECT_EQ(SizeOn(index, "props/wide"), "200 50");
}

TEST_F(PackArtTest, ACopyThatCannotBeMadeIsAFault) {
    const struct {
        const char* rules;
        const char* fault;
    } cases[] = {
        // A rule above takes the sprite first.
        {R"([{"name": "shed", "sprites": ["props/"]},
             {"name": "shed", "copyAs": "map/", "sprites": ["props/tall"]}])",
         R"("shed" copies nothing that begins with "props/tall")"},
        {R"([{"name": "shed", "copyAs": "map/", "sprites": ["props/tal"]}, {"name": "shed", "sprites": ["props/"]}])",
         ""},
        {R"([{"name": "shed", "copyAs": "map/", "sprites": ["props/shovel"]}, {"name": "shed", "sprites": ["props/"]}])",
         R"("shed" copies nothing that begins with "props/shovel")"},
        {R"([{"name": "shed", "fit": [40, 40], "sprites": ["props/"]}])", R"("shed" fits copies but makes none)"},
    };
    for (const auto& [rules, fault] : cases) {
        // An empty fault marks rules that must pack: "props/tal" is only the beginning of a name,
        // and that is enough to select "props/tall".
        if (*fault == '\0') {
            EXPECT_NO_THROW(Pack(rules)) << rules;
            continue;
        }
        try {
            Pack(rules);
            ADD_FAILURE() << "packed " << rules;
        } catch (const ContentError& error) {
            EXPECT_THAT(error.what(), HasSubstr(fault)) << rules;
        }
    }
}

}  // namespace
}  // namespace loam

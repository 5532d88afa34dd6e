#include "framework/core/AppConfig.h"
#include "framework/util/CryptUtil.h"
#include "framework/util/JsonParser.h"
#include "support/EngineTest.h"

namespace loam {
namespace {

using AppConfigTest = EngineTest;

// The expected key comes from a separate model. If this fails, every existing save is lost.
TEST_F(AppConfigTest, DerivesTheKnownKey) {
    const AppConfig config{.PackageName = "example.game", .KeyCode = std::string(CryptUtil::PasswordChars)};
    EXPECT_EQ(config.CryptKey(), "xE3UaZFa6GuCTehiaYhbLx3ei0ACSGoh");
}

TEST_F(AppConfigTest, RefusesAShortKeyTable) {
    AppConfig config = AppConfig::Current();
    EXPECT_NE(config.CryptKey(), config.NetCryptKey());
    config.NetKeyCode.pop_back();
    EXPECT_THROW(AppConfig::Parse(JsonParser::Encode(config)), ContentError);
}

}  // namespace
}  // namespace loam

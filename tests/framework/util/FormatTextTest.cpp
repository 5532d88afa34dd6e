/*
 * Checks that FormatText fills numbered placeholders with its arguments in the expected spelling,
 * and that malformed patterns throw.
 */
#include <gtest/gtest.h>

#include "framework/util/FormatText.h"

namespace loam {
namespace {

TEST(FormatText, SpellsNumbersAndTexts) {
    const struct {
        const char* pattern;
        FormatArg value;
        const char* expected;
    } cases[] = {
        {"{0}", -12, "-12"},
        {"{0}", 0.1f, "0.1"},
        {"{0}", 3.f, "3"},
        {"{0:N0}", 0, "0"},
        {"{0:N0}", 999, "999"},
        {"{0:N0}", -123456, "-123,456"},
        {"{0:N0}", INT64_MIN, "-9,223,372,036,854,775,808"},
        {"{0:N}", 1234.5, "1,234.50"},
        {"{0:00}", 7, "07"},
        {"{0:00}", 123, "123"},
        {"{0:D4}", -12, "-0012"},
        {"{0:F0}", 2.5f, "3"},
        {"{0:F1}", 4, "4.0"},
        {"{0:F1}", 0.25f, "0.3"},
        {"{0:F1}", 9.96f, "10.0"},
        {"{0:F1}", -0.01f, "0.0"},
        {"{0:#,0.0#}", 1200.5, "1,200.5"},
        {"{0:N0}", "芽", "芽"},
        {"{{{0,3}|{0,-3}}}", 5, "{  5|5  }"},
    };
    // Halves round up here, so 2.5 gives 3 and 0.25 gives 0.3, and a value that rounds to zero
    // loses its minus sign.
    for (const auto& [pattern, value, expected] : cases) EXPECT_EQ(FormatText(pattern, value), expected) << pattern;
    // Inserted text is not scanned again, so the argument {0} stays as it is, and an unused
    // argument is no fault.
    EXPECT_EQ(FormatText("{1} {0:00}", 1, std::string("{0}"), "spare"), "{0} 01");
}

TEST(FormatText, RefusesMalformedPatterns) {
    // One argument is passed, so {1} is well formed but points past the end.
    for (const char* pattern : {"{1}", "{0", "0}", "{}", "{a}", "{-1}", "{0:Q}", "{0:N999999}"})
        EXPECT_THROW(FormatText(pattern, 1), std::invalid_argument) << pattern;
}

}  // namespace
}  // namespace loam

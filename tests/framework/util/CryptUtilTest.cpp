/*
 * Opens sealed envelopes, JSON texts that hold an IV and a Base64 ciphertext, and compares them
 * with known plaintexts. It also checks that sealing the same text twice gives different results
 * and that undecodable input throws. DecryptAES keeps the zeros where the padding was, while the
 * Base64 and envelope paths cut them off.
 */
#include <gmock/gmock.h>

#include "framework/util/CryptUtil.h"

namespace loam {
namespace {

// 26 letters and 6 digits make the 32 bytes that AES-256 needs.
constexpr std::string_view Key = "abcdefghijklmnopqrstuvwxyz012345";

// Both values go into the JSON unescaped, so a quote or backslash in them would break the envelope
// itself. The default IV is 16 letters, one AES block.
std::string Envelope(const std::string& encrypt, const std::string& iv = "ABCDEFGHIJKLMNOP") {
    return R"({"iv":")" + iv + R"(","encrypt":")" + encrypt + R"("})";
}

// Made with `openssl enc -aes-256-cbc -a`.
TEST(CryptData, OpensKnownVectors) {
    EXPECT_EQ(CryptData::Open(Key, Envelope("sVPlKZ1xWGeIetGd6RbvHA==")), "");
    EXPECT_EQ(CryptData::Open(Key, Envelope("7h/5tf8QTuDrXcDMQmJ6tA==")), R"({"a":"é"})");
    EXPECT_EQ(CryptData::Open(Key, Envelope("jJuKZYNEYhhHxjeui3GmXQwNBNlbHLmH89sjBnqnsZ0=")), "0123456789abcdef");
}

TEST(CryptUtil, DecryptsToTheCiphertextsLengthWithZerosAfterThePlaintext) {
    const std::string plain = R"({"a":"0123456789ab"})";
    ASSERT_EQ(plain.size(), 20u);
    std::string iv;
    const std::string cipher = CryptUtil::EncryptAES(Key, plain, iv);
    // 20 bytes round up to two 16-byte blocks, so 12 bytes are padding, and these come back as the
    // 12 zeros below.
    ASSERT_EQ(cipher.size(), 32u);
    EXPECT_EQ(CryptUtil::DecryptAES(Key, cipher, iv), plain + std::string(12, '\0'));
    EXPECT_EQ(CryptUtil::DecryptAESBase64(CryptUtil::ToBase64(cipher), Key, iv), plain);
    // An empty text still takes one whole block of padding.
    const std::string empty = CryptUtil::EncryptAES(Key, "", iv);
    EXPECT_EQ(CryptUtil::DecryptAES(Key, empty, iv), std::string(16, '\0'));
}

TEST(CryptData, SealsCompactlyUnderAFreshIV) {
    const std::string sealed = CryptData::Seal(Key, "");
    // 22 Base64 characters and two equals signs stand for 16 bytes, the single block of an empty
    // text.
    EXPECT_THAT(sealed, testing::MatchesRegex(R"(\{"iv":"[0-9a-zA-Z]{16}","encrypt":"[0-9a-zA-Z+/]{22}=="\})"));
    EXPECT_NE(sealed, CryptData::Seal(Key, ""));

    // The length is given because the literal would otherwise end at its first zero.
    const std::string padded("\0[1]\0\0", 6);
    EXPECT_EQ(CryptData::OpenWrapped(Key, CryptData::SealWrapped(Key, padded) + "\n"), "[1]");
}

TEST(CryptData, RefusesWhatDoesNotDecode) {
    const std::string good = "7h/5tf8QTuDrXcDMQmJ6tA==";
    for (const std::string& envelope : {std::string(), std::string("null"), std::string(R"({"iv":"ABCDEFGHIJKLMNOP"})"),
                                        R"({"encrypt":")" + good + R"("})", Envelope(good, "short"), Envelope(""),
                                        Envelope("7h/5tf8QTuDrXcDM"), Envelope("7h/5tf8QTuDrXcDMQmJ6tA"),
                                        Envelope("7h/5tf8QTuDr*cDMQmJ6tA=="), Envelope("7h/5tf8QTuDrXcDMQmJ6t=A=")})
        EXPECT_THROW(CryptData::Open(Key, envelope), std::runtime_error) << envelope;
    // The key has the right length and differs in one letter's case, so it is not the length check
    // that refuses it.
    EXPECT_THROW(CryptData::Open("Abcdefghijklmnopqrstuvwxyz012345", Envelope(good)), std::runtime_error);
    EXPECT_THROW(CryptData::Seal("short", ""), std::runtime_error);
}

}  // namespace
}  // namespace loam

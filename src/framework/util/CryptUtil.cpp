/*
 * Encrypts and decrypts texts and packs the result with its IV into a JSON envelope. Both
 * directions of AES run through RunCipher, which checks the lengths of key and IV and throws on
 * failure. Seal encrypts under a new IV, turns the ciphertext into Base64 and writes both as JSON;
 * Open undoes these steps in reverse with the same key. No state is kept between calls, so the IV
 * has to travel with the ciphertext.
 */
#include "framework/util/CryptUtil.h"

#include <algorithm>
#include <memory>

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include "framework/util/JsonParser.h"

namespace loam {
namespace {

constexpr size_t KeySize = 32, BlockSize = 16;

const unsigned char* Bytes(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

unsigned char* WritableBytes(std::string& text) {
    return reinterpret_cast<unsigned char*>(text.data());
}

std::string RunCipher(bool isEncrypting, std::string_view key, std::string_view iv, std::string_view input) {
    if (key.size() != KeySize) throw std::runtime_error("the key is not 32 bytes long");
    if (iv.size() != BlockSize) throw std::runtime_error("the IV is not 16 bytes long");

    const std::unique_ptr<EVP_CIPHER_CTX, void (*)(EVP_CIPHER_CTX*)> cipher(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    // Padding adds 1 to 16 bytes: 15 bytes of input give 16 of output, and 16 give 32. One extra
    // block is therefore room enough.
    std::string output(input.size() + BlockSize, '\0');
    int body = 0, tail = 0;
    // The last block goes behind the bytes that the update wrote, so the final call needs the
    // update's count in body.
    const bool isDone =
        cipher && EVP_CipherInit_ex(cipher.get(), EVP_aes_256_cbc(), nullptr, Bytes(key), Bytes(iv), isEncrypting) &&
        EVP_CipherUpdate(cipher.get(), WritableBytes(output), &body, Bytes(input), static_cast<int>(input.size())) &&
        EVP_CipherFinal_ex(cipher.get(), WritableBytes(output) + body, &tail);
    if (!isDone) throw std::runtime_error(isEncrypting ? "cannot encrypt" : "wrong key or damaged data");
    output.resize(body + tail);
    return output;
}

}  // namespace

std::string CryptUtil::EncryptAES(std::string_view key, std::string_view bytes, std::string& iv) {
    iv = CreatePassword(EncryptPasswordCount);
    return RunCipher(true, key, iv, bytes);
}

std::string CryptUtil::EncryptAESBase64(std::string_view key, std::string_view text, std::string& iv) {
    return ToBase64(EncryptAES(key, text, iv));
}

std::string CryptUtil::DecryptAES(std::string_view key, std::string_view bytes, std::string_view iv) {
    std::string plain = RunCipher(false, key, iv, bytes);
    plain.resize(bytes.size(), '\0');
    return plain;
}

std::string CryptUtil::DecryptAESBase64(std::string_view base64, std::string_view key, std::string_view iv) {
    std::string text = DecryptAES(key, FromBase64(base64), iv);
    // For a text of nothing but NULs the search gives npos, and npos + 1 wraps to 0, so the whole
    // text goes.
    text.erase(text.find_last_not_of('\0') + 1);
    text.erase(0, text.find_first_not_of('\0'));
    return text;
}

std::string CryptUtil::ToBase64(std::string_view bytes) {
    // Three bytes become four characters, with the last group rounded up, and EVP_EncodeBlock adds
    // a closing NUL. 16 bytes need 24 + 1 places, and the resize then drops the NUL.
    std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
    text.resize(EVP_EncodeBlock(WritableBytes(text), Bytes(bytes), static_cast<int>(bytes.size())));
    return text;
}

std::string CryptUtil::FromBase64(std::string_view base64) {
    std::string text(base64);
    std::erase_if(text, [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
    // OpenSSL reads '=' anywhere as zero bits, and counts the padding in its result.
    const size_t padding = text.size() - std::min(text.find('='), text.size());
    const bool isWellPadded = text.size() % 4 == 0 && padding <= 2 && (padding == 0 || text.back() == '=');
    std::string bytes(text.size() / 4 * 3, '\0');
    if (!isWellPadded || EVP_DecodeBlock(WritableBytes(bytes), Bytes(text), static_cast<int>(text.size())) !=
                             static_cast<int>(bytes.size()))
        throw std::runtime_error("not Base64");
    // TQ== decodes to three bytes, two of which stand for the padding, so one remains.
    bytes.resize(bytes.size() - padding);
    return bytes;
}

// Of the 64 values of six bits, 62 and 63 are drawn again. Taking the byte modulo 62 would favour
// the first eight characters, as 256 is 4 * 62 + 8. A count of 0 or less gives an empty text.
std::string CryptUtil::CreatePassword(int count) {
    std::string password;
    while (std::ssize(password) < count) {
        unsigned char byte = 0;
        if (RAND_bytes(&byte, 1) != 1) throw std::runtime_error("no secure random source");
        // Six bits, drawn again when they name no character, keep every character equally likely.
        if (byte % 64u < PasswordChars.size()) password += PasswordChars[byte % 64u];
    }
    return password;
}

int CryptUtil::GetHashCode(std::string_view text) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(Bytes(text), text.size(), digest);
    // The fourth byte is made unsigned before its shift, which could otherwise reach an int's sign
    // bit. Bytes 01 02 03 04 give 0x04030201; a fourth byte of 0x80 or more gives a negative
    // result.
    return static_cast<int>(digest[0] | digest[1] << 8 | digest[2] << 16 | std::uint32_t{digest[3]} << 24);
}

std::string CryptData::Seal(std::string_view key, std::string_view plain) {
    CryptData data;
    // The emplace creates the empty IV text that the encryption then fills.
    data.encrypt = CryptUtil::EncryptAESBase64(key, plain, data.iv.emplace());
    return JsonParser::Encode(data);
}

std::string CryptData::Open(std::string_view key, std::string_view envelope) {
    const auto data = JsonParser::Decode<CryptData>(envelope);
    if (!data.iv || !data.encrypt) throw std::runtime_error(R"(the envelope lacks "iv" or "encrypt")");
    return CryptUtil::DecryptAESBase64(*data.encrypt, key, *data.iv);
}

std::string CryptData::SealWrapped(std::string_view key, std::string_view plain) {
    return CryptUtil::ToBase64(Seal(key, plain));
}

std::string CryptData::OpenWrapped(std::string_view key, std::string_view wrapped) {
    return Open(key, CryptUtil::FromBase64(wrapped));
}

}  // namespace loam

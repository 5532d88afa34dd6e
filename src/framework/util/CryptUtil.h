// AES-256-CBC with PKCS#7 padding, Base64, and the envelope that master tables, the save file, the configuration and
// web responses share. Keys are texts of 32 bytes, IVs texts of 16. Bytes travel in strings. Whatever does not decode
// throws a std::runtime_error.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "framework/util/JsonFields.h"

namespace loam {

namespace CryptUtil {

inline constexpr int EncryptPasswordCount = 16;
inline constexpr std::string_view PasswordChars = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

// Both draw a fresh IV and hand it back.
std::string EncryptAES(std::string_view key, std::string_view bytes, std::string& iv);
std::string EncryptAESBase64(std::string_view key, std::string_view text, std::string& iv);
// As long as the ciphertext: the plaintext, then zeros where the padding was. Readers of JSON skip the zeros.
std::string DecryptAES(std::string_view key, std::string_view bytes, std::string_view iv);
// The plaintext as a text, with the zeros and any other NULs at either end removed.
std::string DecryptAESBase64(std::string_view base64, std::string_view key, std::string_view iv);

std::string ToBase64(std::string_view bytes);
// White space is ignored.
std::string FromBase64(std::string_view base64);

// Letters and digits from the system's secure random source.
std::string CreatePassword(int count);
// The first four bytes of the text's SHA-256, little-endian.
int GetHashCode(std::string_view text);

}  // namespace CryptUtil

struct CryptData {
    // The envelope's JSON text around a plain text, and the reverse.
    static std::string Seal(std::string_view key, std::string_view plain);
    static std::string Open(std::string_view key, std::string_view envelope);
    // The same inside one more layer of Base64, as master resources and web responses have it.
    static std::string SealWrapped(std::string_view key, std::string_view plain);
    static std::string OpenWrapped(std::string_view key, std::string_view wrapped);

    std::optional<std::string> iv;
    std::optional<std::string> encrypt;
    LOAM_JSON_FIELDS(CryptData, iv, encrypt)
};

}  // namespace loam

/*
 * Builds the text that SalaryCipher::encipher hands out. The statement is DES-CBC encrypted
 * through OpenSSL's EVP interface, Base64-encoded by hand, and then its "+" and "/" are rewritten.
 * The cipher object is fetched once per process and shared by every call.
 */
#include "SalaryCipher.h"

#include <openssl/evp.h>
#include <openssl/provider.h>

#include <array>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace {

// OpenSSL 3 keeps single DES in the legacy provider; load it (and the default one) once.
EVP_CIPHER *desCbc()
{
    static std::once_flag once;
    static EVP_CIPHER *cipher = nullptr;
    std::call_once(once, [] {
        OSSL_PROVIDER_load(nullptr, "legacy");
        OSSL_PROVIDER_load(nullptr, "default");
        cipher = EVP_CIPHER_fetch(nullptr, "DES-CBC", nullptr);
    });
    // call_once never runs its lambda again, so a failed fetch makes every later call throw as
    // well.
    if (!cipher)
        throw std::runtime_error("DES-CBC is not available");
    return cipher;
}

std::array<unsigned char, 8> keyBytes(const std::string &key)
{
    std::array<unsigned char, 8> bytes{};
    // Keys longer than 8 bytes are cut. A shorter key, such as four digits, leaves the remaining
    // bytes zero.
    for (size_t i = 0; i < key.size() && i < bytes.size(); ++i)
        bytes[i] = static_cast<unsigned char>(key[i]);
    return bytes;
}

std::string encrypt(const std::string &input, const std::string &key)
{
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    const auto k = keyBytes(key);
    // PKCS#7 padding adds 1 to 8 bytes, so 16 spare bytes always suffice. An empty input still
    // yields one 8-byte block.
    std::string out(input.size() + 16, '\0');
    int length = 0;
    int tail = 0;
    auto *o = reinterpret_cast<unsigned char *>(out.data());
    if (!EVP_CipherInit_ex(ctx.get(), desCbc(), nullptr, k.data(), k.data(), 1)
        || !EVP_CipherUpdate(ctx.get(), o, &length, reinterpret_cast<const unsigned char *>(input.data()),
                             int(input.size()))
        || !EVP_CipherFinal_ex(ctx.get(), o + length, &tail))
        return {};
    out.resize(size_t(length + tail));
    return out;
}

const char *alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string base64(const std::string &bytes)
{
    std::string out;
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned v =
            (unsigned char)bytes[i] << 16 | (unsigned char)bytes[i + 1] << 8 | (unsigned char)bytes[i + 2];
        out += alphabet[v >> 18 & 63];
        out += alphabet[v >> 12 & 63];
        out += alphabet[v >> 6 & 63];
        out += alphabet[v & 63];
    }
    // When one or two bytes are left over, two bytes give three characters and "=", and one byte
    // gives two characters and "==". So "ab" encodes to four characters ending in a single "=".
    if (i < bytes.size()) {
        unsigned v = (unsigned char)bytes[i] << 16;
        if (i + 1 < bytes.size())
            v |= (unsigned char)bytes[i + 1] << 8;
        out += alphabet[v >> 18 & 63];
        out += alphabet[v >> 12 & 63];
        out += i + 1 < bytes.size() ? alphabet[v >> 6 & 63] : '=';
        out += '=';
    }
    return out;
}

std::string replaceAll(std::string text, const std::string &from, const std::string &to)
{
    // Searching resumes after the inserted text, so a replacement that contains from is not
    // rescanned, and the loop ends.
    for (size_t pos = 0; (pos = text.find(from, pos)) != std::string::npos; pos += to.size())
        text.replace(pos, from.size(), to);
    return text;
}

} // namespace

std::string SalaryCipher::encipher(const std::string &plain, const std::string &key)
{
    // Neither "$$" nor "@@" contains "+" or "/", so the order of the two passes does not matter.
    // Each such character lengthens the text by one.
    return replaceAll(replaceAll(base64(encrypt(plain, key)), "+", "$$"), "/", "@@");
}

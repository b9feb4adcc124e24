/*
 * Computes MD5 digests through OpenSSL's EVP interface and spells them as lowercase hex. The
 * constructor sets up one MD5 context, add feeds it bytes, and hex finishes the context and starts
 * it again. md5Hex digests a whole string in one call, without the object's context.
 */
#include "Digest.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace {

std::string toHex(const unsigned char *digest, unsigned int length)
{
    static const char *hex = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < length; ++i) {
        // High nibble first: a byte 0xA3 becomes "a3", so the 16 bytes of MD5 give 32 digits.
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 0xF];
    }
    return out;
}

} // namespace

void Digest::Free::operator()(EVP_MD_CTX *context) const
{
    EVP_MD_CTX_free(context);
}

Digest::Digest() : m_context(EVP_MD_CTX_new())
{
    if (!m_context || EVP_DigestInit_ex(m_context.get(), EVP_md5(), nullptr) != 1)
        throw std::runtime_error("no MD5 digest");
}

Digest::~Digest() = default;

void Digest::add(const char *data, size_t length)
{
    EVP_DigestUpdate(m_context.get(), data, length);
}

std::string Digest::hex()
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_DigestFinal_ex(m_context.get(), digest, &length);
    EVP_DigestInit_ex(m_context.get(), EVP_md5(), nullptr);
    return toHex(digest, length);
}

std::string Digest::md5Hex(const std::string &bytes)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr);
    return toHex(digest, length);
}

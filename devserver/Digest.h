#pragma once
// MD5 as the protocol uses it: 32 lowercase hexadecimal digits, of a whole text at once or of
// bytes as they arrive.

#include <cstddef>
#include <memory>
#include <string>

typedef struct evp_md_ctx_st EVP_MD_CTX;

class Digest
{
public:
    Digest();
    ~Digest();
    Digest(const Digest &) = delete;
    Digest &operator=(const Digest &) = delete;

    void add(const char *data, size_t length);
    // The digest of everything added; the digest starts afresh afterwards.
    std::string hex();

    static std::string md5Hex(const std::string &bytes);

private:
    struct Free
    {
        void operator()(EVP_MD_CTX *context) const;
    };
    std::unique_ptr<EVP_MD_CTX, Free> m_context;
};

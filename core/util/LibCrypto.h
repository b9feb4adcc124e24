#pragma once

#include <openssl/evp.h>
#include <openssl/provider.h>

// OpenSSL's libcrypto, loaded when first asked for instead of linked: only the salary cipher
// needs it, so a start that shows no salary never maps the library nor pays its relocations.
// The entry points keep the types of OpenSSL's own declarations.
struct LibCrypto
{
    decltype(&OSSL_PROVIDER_load) providerLoad = nullptr;
    decltype(&EVP_CIPHER_fetch) cipherFetch = nullptr;
    decltype(&EVP_CIPHER_CTX_new) contextNew = nullptr;
    decltype(&EVP_CIPHER_CTX_free) contextFree = nullptr;
    decltype(&EVP_CipherInit_ex) cipherInit = nullptr;
    decltype(&EVP_CipherUpdate) cipherUpdate = nullptr;
    decltype(&EVP_CipherFinal_ex) cipherFinal = nullptr;

    // Loads the library on the first call and keeps it for the rest of the process; null (after a
    // warning) when it or one of the entry points is missing.
    static const LibCrypto *shared();
};

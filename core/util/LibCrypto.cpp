/*
 * Resolves libcrypto's cipher entry points at run time into one process-wide LibCrypto, so callers
 * reach them through function pointers instead of a link-time dependency. The work runs once,
 * inside a function-local static initialiser, so concurrent first calls wait for it and later
 * calls only return the stored pointer. A failed load or a missing name is not retried: the stored
 * null is returned for the rest of the process.
 */
#include "core/util/LibCrypto.h"

#include <QLibrary>
#include <QtDebug>

#include <algorithm>
#include <iterator>
#include <openssl/opensslv.h>

namespace {

// Stores the looked-up address even when it is null, so a missing name leaves that member null and
// never stale.
template <typename Function>
bool resolve(QLibrary &library, const char *name, Function *function)
{
    *function = reinterpret_cast<Function>(library.resolve(name));
    if (!*function)
        qWarning().noquote() << "libcrypto has no" << name;
    return *function != nullptr;
}

} // namespace

const LibCrypto *LibCrypto::shared()
{
    static const LibCrypto *loaded = []() -> const LibCrypto * {
        // The major version the code was built against: the library's ABI follows it.
        static QLibrary library(QStringLiteral("crypto"), OPENSSL_VERSION_MAJOR);
        if (!library.load()) {
            qWarning().noquote() << "libcrypto cannot be loaded:" << library.errorString();
            return nullptr;
        }
        static LibCrypto crypto;
        // Every one is looked up, so that the warnings name all that are missing.
        const bool resolved[] = {resolve(library, "OSSL_PROVIDER_load", &crypto.providerLoad),
                                 resolve(library, "EVP_CIPHER_fetch", &crypto.cipherFetch),
                                 resolve(library, "EVP_CIPHER_CTX_new", &crypto.contextNew),
                                 resolve(library, "EVP_CIPHER_CTX_free", &crypto.contextFree),
                                 resolve(library, "EVP_CipherInit_ex", &crypto.cipherInit),
                                 resolve(library, "EVP_CipherUpdate", &crypto.cipherUpdate),
                                 resolve(library, "EVP_CipherFinal_ex", &crypto.cipherFinal)};
        // A single missing entry makes the result null, even though the pointers that did resolve
        // stay filled in.
        return std::all_of(std::begin(resolved), std::end(resolved), [](bool found) { return found; }) ? &crypto
                                                                                                       : nullptr;
    }();
    return loaded;
}

/*
 * Implements the salary cipher with OpenSSL EVP calls reached through LibCrypto. On the way out,
 * text is percent-escaped, enciphered, Base64-encoded and given the "$$"/"@@" substitutions. On
 * the way in, the substitutions are undone, the Base64 is decoded leniently, and the bytes are
 * deciphered and checked as UTF-8. The DES-CBC cipher is fetched once and shared by every call,
 * while each call makes and frees its own context.
 */
#include "core/util/JoDes.h"

#include "core/util/LibCrypto.h"

#include <QDebug>
#include <QStringDecoder>
#include <QUrl>

#include <memory>

namespace {

// OpenSSL 3 keeps single DES in its "legacy" provider; loading it drops the implicit
// "default" one, so both are loaded, once per process, when the first salary needs them.
EVP_CIPHER *desCbc(const LibCrypto &crypto)
{
    // A function-local static, so the providers are loaded and the cipher fetched on the first
    // call only. A failed fetch stays null for the rest of the process, and every cipher call then
    // gives empty output.
    static EVP_CIPHER *cipher = [&crypto] {
        crypto.providerLoad(nullptr, "legacy");
        crypto.providerLoad(nullptr, "default");
        EVP_CIPHER *fetched = crypto.cipherFetch(nullptr, "DES-CBC", nullptr);
        if (!fetched)
            qWarning() << "JoDes: DES-CBC is not available from OpenSSL";
        return fetched;
    }();
    return cipher;
}

QByteArray keyBytes(const QString &key)
{
    // A key of "abc" gives its 3 bytes followed by 5 zero bytes; a key of 10 ASCII letters gives
    // its first 8. The same 8 bytes are passed as both key and IV.
    QByteArray bytes = key.toUtf8().left(8);
    bytes.append(8 - bytes.size(), '\0');
    return bytes;
}

// Empty on any cipher failure, a failed padding check included: half-deciphered bytes are
// never handed on.
QByteArray runCipher(const QByteArray &input, const QString &key, JoDes::Direction direction)
{
    const LibCrypto *crypto = LibCrypto::shared();
    // Without the crypto library or the cipher, the result is empty output.
    EVP_CIPHER *cipher = crypto ? desCbc(*crypto) : nullptr;
    if (!cipher)
        return {};
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(crypto->contextNew(),
                                                                                  crypto->contextFree);
    const QByteArray keyAndIv = keyBytes(key);
    const auto *k = reinterpret_cast<const unsigned char *>(keyAndIv.constData());
    // The last argument selects the direction: 1 enciphers, 0 deciphers.
    if (!context || crypto->cipherInit(context.get(), cipher, nullptr, k, k, direction == JoDes::Encipher) != 1)
        return {};
    // Padding adds at most one 8-byte block, so the input size plus 8 is room enough: 5 bytes
    // encipher to 8, and 8 bytes to 16.
    QByteArray output(input.size() + 8, '\0');
    auto *out = reinterpret_cast<unsigned char *>(output.data());
    int written = 0;
    int finalWritten = 0;
    if (crypto->cipherUpdate(context.get(), out, &written, reinterpret_cast<const unsigned char *>(input.constData()),
                             static_cast<int>(input.size()))
            != 1
        || crypto->cipherFinal(context.get(), out + written, &finalWritten) != 1)
        return {};
    // Cut to what the update and final steps wrote together.
    output.truncate(written + finalWritten);
    return output;
}

int base64Value(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    // The '=' sign, whitespace and every other character give -1, which the decoder skips.
    return -1;
}

} // namespace

QString JoDes::decode_key(const QString &content, const QString &key)
{
    QString text = content;
    // The substitutions are undone before decoding. Base64 text holds no '$' or '@', so nothing
    // else in it changes.
    reformatSpecialCharacters(text);
    return doCipher_key_context(text, key, Decipher);
}

QString JoDes::encode_key(const QString &plain, const QString &key)
{
    // Percent-escaping first keeps the text to be enciphered ASCII; the substitutions come last,
    // on the Base64 output.
    QString text = doCipher_key_context(urlEncode(plain), key, Encipher);
    formatSpecialCharacters(text);
    return text;
}

QString JoDes::doCipher_key_context(const QString &text, const QString &key, Direction direction)
{
    if (direction == Encipher)
        return encodeBase64WithData(runCipher(text.toUtf8(), key, Encipher));
    const QByteArray plain = runCipher(decodeBase64WithString(text), key, Decipher);
    // Stateless, so the whole output is decoded in one pass, and hasError reports any invalid
    // UTF-8 in it.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = decoder(plain);
    return decoder.hasError() ? QString() : decoded;
}

void JoDes::reformatSpecialCharacters(QString &text)
{
    text.replace(QLatin1String("$$"), QLatin1String("+"));
    text.replace(QLatin1String("@@"), QLatin1String("/"));
}

void JoDes::formatSpecialCharacters(QString &text)
{
    text.replace(QLatin1Char('+'), QLatin1String("$$"));
    text.replace(QLatin1Char('/'), QLatin1String("@@"));
}

QString JoDes::urlEncode(const QString &text)
{
    // Letters, digits and the characters a URL may hold stay; everything else is escaped as
    // UTF-8. "+" and "/" are escaped afterwards so they never reach the ciphertext as such.
    QString escaped = QString::fromLatin1(QUrl::toPercentEncoding(text, "!#$&'()*+,-./:;=?@_~"));
    // For example, "a b+/" becomes "a%20b%2B%2F".
    escaped.replace(QLatin1Char('+'), QLatin1String("%2B"));
    escaped.replace(QLatin1Char('/'), QLatin1String("%2F"));
    return escaped;
}

QByteArray JoDes::decodeBase64WithString(const QString &text)
{
    QByteArray bytes;
    quint32 group = 0;
    int symbols = 0;
    for (const QChar ch : text) {
        if (ch.unicode() > 0x7f)
            return {};
        const int value = base64Value(static_cast<char>(ch.unicode()));
        if (value < 0)
            continue;
        // Each symbol adds 6 bits; after 4 symbols, the 24 bits are split into 3 bytes, high byte
        // first.
        group = (group << 6) | static_cast<quint32>(value);
        if (++symbols == 4) {
            bytes.append(static_cast<char>(group >> 16));
            bytes.append(static_cast<char>(group >> 8));
            bytes.append(static_cast<char>(group));
            group = 0;
            symbols = 0;
        }
    }
    // A trailing group of 2 symbols holds one byte, of 3 two bytes; a lone symbol holds none.
    if (symbols == 2) {
        // Two symbols carry 12 bits, and the top 8 are the byte: "QQ" is 16 and 16, the group is
        // 1040, and shifting right by 4 gives 65, which is 'A'.
        bytes.append(static_cast<char>(group >> 4));
    } else if (symbols == 3) {
        // Three symbols carry 18 bits: bits 17 to 10 and bits 9 to 2 are the two bytes, and the
        // char casts drop the higher bits.
        bytes.append(static_cast<char>(group >> 10));
        bytes.append(static_cast<char>(group >> 2));
    }
    return bytes;
}

QString JoDes::encodeBase64WithData(const QByteArray &bytes)
{
    // Standard alphabet with '=' padding; the substitutions are applied by the callers that need
    // them.
    return QString::fromLatin1(bytes.toBase64());
}

QString JoDes::encodeBase64WithString(const QString &text)
{
    return encodeBase64WithData(text.toUtf8());
}

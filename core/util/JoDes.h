#pragma once

#include <QByteArray>
#include <QString>

// The salary content cipher: single DES in CBC mode with PKCS#7 padding. The key text's UTF-8
// bytes, cut or zero-filled to 8, are both key and initialisation vector. Enciphered content is
// Base64 with "+" written "$$" and "/" written "@@".
class JoDes
{
public:
    enum Direction { Encipher = 0, Decipher = 1 };

    // The plain text; empty when the content does not decipher (wrong key, damaged content,
    // a failed padding check) or the result is not UTF-8.
    static QString decode_key(const QString &content, const QString &key);
    // The inverse path: percent-escapes the text first, so deciphering gives the escaped form.
    static QString encode_key(const QString &plain, const QString &key);
    // Decipher: Base64 text in, plain text out. Encipher: plain text in, Base64 text out.
    static QString doCipher_key_context(const QString &text, const QString &key, Direction direction);

    static void reformatSpecialCharacters(QString &text);
    static void formatSpecialCharacters(QString &text);
    static QString urlEncode(const QString &text);

    // Lenient decoding: "=" and bytes outside the alphabet are skipped; a text with any
    // character outside 7-bit ASCII gives no bytes.
    static QByteArray decodeBase64WithString(const QString &text);
    static QString encodeBase64WithData(const QByteArray &bytes);
    static QString encodeBase64WithString(const QString &text);
};

// Any bytes as a salary statement's content and key: the text up to the first line break is
// the key, the rest the enciphered content. Enciphering then deciphering must give the
// percent-escaped text back.
#include "core/util/JoDes.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype split = input.indexOf('\n');
    const QString key = QString::fromUtf8(split < 0 ? QByteArray() : input.left(split));
    const QString content = QString::fromUtf8(split < 0 ? input : input.mid(split + 1));

    JoDes::decode_key(content, key);
    JoDes::decodeBase64WithString(content);
    const QString enciphered = JoDes::encode_key(content, key);
    if (JoDes::decode_key(enciphered, key) != JoDes::urlEncode(content))
        __builtin_trap();
    return 0;
}

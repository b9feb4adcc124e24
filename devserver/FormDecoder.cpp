/*
 * Decodes a form body into name/value pairs in their order, keeping duplicates. decode splits on
 * '&' and passes each side of the first '=' through unescape, which turns '+' and %-escapes into
 * bytes and then requires the result to be UTF-8. Any failure makes decode return nothing for the
 * whole body.
 */
#include "FormDecoder.h"

namespace {

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

std::optional<std::string> FormDecoder::unescape(const std::string &text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%') {
            // A '%' needs two more characters: in "a%4", i is 1 and i+2 is 3, the size, so the
            // text is refused.
            if (i + 2 >= text.size())
                return std::nullopt;
            const int hi = hexValue(text[i + 1]);
            const int lo = hexValue(text[i + 2]);
            if (hi < 0 || lo < 0)
                return std::nullopt;
            out += char(hi * 16 + lo);
            i += 2;
        } else {
            out += c;
        }
    }
    if (!isUtf8(out))
        return std::nullopt;
    return out;
}

std::optional<FormFields> FormDecoder::decode(const std::string &body)
{
    FormFields fields;
    size_t start = 0;
    // The <= gives a body ending in '&' one more pass with an empty pair, which is skipped, as is
    // the empty middle of "a&&b".
    while (start <= body.size()) {
        size_t end = body.find('&', start);
        if (end == std::string::npos)
            end = body.size();
        const std::string pair = body.substr(start, end - start);
        if (!pair.empty()) {
            const size_t eq = pair.find('=');
            const auto name = unescape(pair.substr(0, eq));
            // A pair without '=' gets an empty value, while a name that decodes empty, as in "=x",
            // refuses the body.
            const auto value = unescape(eq == std::string::npos ? std::string() : pair.substr(eq + 1));
            if (!name || !value || name->empty())
                return std::nullopt;
            fields.emplace_back(*name, *value);
        }
        start = end + 1;
    }
    return fields;
}

bool FormDecoder::isUtf8(const std::string &text)
{
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = text[i];
        int extra = 0;
        unsigned min = 0;
        unsigned cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1, min = 0x80, cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2, min = 0x800, cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3, min = 0x10000, cp = c & 0x07;
        } else {
            return false;
        }
        // The continuation bytes the lead byte announces must all lie inside the text.
        if (i + size_t(extra) >= text.size())
            return false;
        for (int k = 1; k <= extra; ++k) {
            const unsigned char d = text[i + size_t(k)];
            if ((d & 0xC0) != 0x80)
                return false;
            cp = cp << 6 | (d & 0x3F);
        }
        // Refuses overlong forms (C0 80 gives cp 0, under 0x80), code points past U+10FFFF and
        // UTF-16 surrogates.
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += size_t(extra) + 1;
    }
    return true;
}

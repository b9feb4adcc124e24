#include "GramTokenizer.h"

#include "Sql.h"

#include <optional>

namespace {

constexpr char termMark = 'g';
constexpr char hexDigits[] = "0123456789abcdef";

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// The piece a query term names, or nothing when text is not a term.
std::optional<std::string> pieceOf(std::string_view text)
{
    if (text.size() < 3 || text.front() != termMark || text.size() % 2 == 0)
        return std::nullopt;
    std::string piece;
    for (size_t i = 1; i < text.size(); i += 2) {
        const int hi = hexValue(text[i]);
        const int lo = hexValue(text[i + 1]);
        if (hi < 0 || lo < 0)
            return std::nullopt;
        piece += char(hi * 16 + lo);
    }
    return piece;
}

using TokenSink = int (*)(void *, int, const char *, int, int, int);

// FTS5 orders the terms it collects as C strings: a NUL byte in a piece stands as C0 80 (a
// sequence no UTF-8 text holds), in the texts and in the queries alike.
int emit(TokenSink token, void *context, int flags, std::string_view piece, int begin, int end)
{
    std::string spelled;
    for (const char c : piece)
        spelled += c ? std::string(1, c) : std::string("\xC0\x80");
    return token(context, flags, spelled.data(), int(spelled.size()), begin, end);
}

int tokenize(Fts5Tokenizer *, void *context, int flags, const char *text, int length, TokenSink token)
{
    const std::string_view whole(text, size_t(length));
    if (flags & FTS5_TOKENIZE_QUERY) {
        const auto piece = pieceOf(whole);
        if (!piece)
            return SQLITE_ERROR;
        return emit(token, context, 0, *piece, 0, length);
    }
    const auto chars = GramTokenizer::characters(whole);
    for (size_t first = 0; first < chars.size(); ++first) {
        const size_t begin = size_t(chars[first].data() - text);
        for (size_t count = 1; count <= GramTokenizer::longest && first + count <= chars.size(); ++count) {
            const auto &last = chars[first + count - 1];
            const size_t end = size_t(last.data() - text) + last.size();
            // The longer pieces stand at the place of the one-character piece they start with.
            const int rc = emit(token, context, count == 1 ? 0 : FTS5_TOKEN_COLOCATED, whole.substr(begin, end - begin),
                                int(begin), int(end));
            if (rc != SQLITE_OK)
                return rc;
        }
    }
    return SQLITE_OK;
}

int create(void *, const char **, int, Fts5Tokenizer **out)
{
    // The tokenizer keeps no state: any pointer that is not null stands for it.
    static char instance;
    *out = reinterpret_cast<Fts5Tokenizer *>(&instance);
    return SQLITE_OK;
}

void destroy(Fts5Tokenizer *) {}

} // namespace

void GramTokenizer::registerWith(fts5_api *api)
{
    fts5_tokenizer tokenizer{create, destroy, tokenize};
    if (api->xCreateTokenizer(api, name, nullptr, &tokenizer, nullptr) != SQLITE_OK)
        throw SqlError("cannot register the tokenizer " + std::string(name));
}

std::string GramTokenizer::term(std::string_view piece)
{
    std::string term(1, termMark);
    for (const char c : piece) {
        term += hexDigits[static_cast<unsigned char>(c) >> 4];
        term += hexDigits[static_cast<unsigned char>(c) & 0xF];
    }
    return term;
}

std::vector<std::string_view> GramTokenizer::characters(std::string_view text)
{
    std::vector<std::string_view> chars;
    size_t begin = 0;
    for (size_t i = 1; i <= text.size(); ++i) {
        if (i == text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            chars.push_back(text.substr(begin, i - begin));
            begin = i;
        }
    }
    return chars;
}

#pragma once
// An FTS5 tokenizer that cuts a text into every piece of one, two and three characters, so that
// an index over it finds a text by any piece, however short: FTS5's own trigram tokenizer finds
// nothing by a piece under three characters. A query names each piece as a term of its own,
// spelled in hex, so that no character of what is searched for is read as query syntax.

#include <sqlite3.h>

#include <string>
#include <string_view>
#include <vector>

class GramTokenizer
{
public:
    static constexpr const char *name = "staffride_grams";
    // Characters in the longest piece.
    static constexpr size_t longest = 3;

    // Makes the tokenizer known to the FTS5 of one connection.
    static void registerWith(fts5_api *api);
    // The query term that finds the texts holding piece (of at most `longest` characters).
    static std::string term(std::string_view piece);
    // The characters of a UTF-8 text as SQLite's instr() steps through it: each begins at a byte
    // that does not continue a character.
    static std::vector<std::string_view> characters(std::string_view text);
};

#pragma once
// The carpools' places, indexed for the list's place filters. Every piece of one to three
// characters of a carpool's start (its address and the name given to it) and of its destination
// is in an FTS5 table (see GramTokenizer) whose row numbers sort as the list does, newest post
// first: a filtered page is read from the index in that order and ends when it is full, however
// many carpools there are and however few of them match.
//
// Triggers on the carpools table note each carpool added, changed or removed, whoever writes the
// state file (this server, or sqlite3 growing it); catchUp() takes the notes in. A state file
// from before the index gets it on its first start.

#include <string>

class Database;

class CarpoolTextIndex
{
public:
    // Registers the tokenizer on db, makes the index when the state file has none and catches up.
    explicit CarpoolTextIndex(Database &db);

    // Takes in the carpools noted as changed.
    void catchUp();

    // What a list reads when it filters by place: the carpools the index finds (the condition
    // matches, with the argument query()), in the list's order (order).
    static const std::string &source();
    static constexpr const char *matches = "carpool_text MATCH ?";
    static constexpr const char *order = " ORDER BY carpool_text.rowid DESC";
    // The carpools whose start holds every piece of three characters of fromText (the whole text
    // when shorter) and whose destination holds those of toText; an empty text asks nothing.
    // These may hold the texts: whether one does is for the list's own test to say.
    static std::string query(const std::string &fromText, const std::string &toText);

private:
    Database &m_db;
};

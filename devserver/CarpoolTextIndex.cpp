#include "CarpoolTextIndex.h"

#include "Clock.h"
#include "GramTokenizer.h"
#include "Sql.h"

#include <algorithm>
#include <optional>
#include <set>
#include <vector>

namespace {

// The index and the notes of what changed since it was last caught up. Each side is one column:
// the address and the name joined by a line break (a piece across the two only ever finds more,
// never fewer, carpools than the list's test keeps).
const char *schema = R"SQL(
CREATE VIRTUAL TABLE IF NOT EXISTS carpool_text USING fts5(
  from_side, to_side, tokenize = 'staffride_grams', detail = column, columnsize = 0);
CREATE TABLE IF NOT EXISTS carpool_text_rows (carpool_id INTEGER PRIMARY KEY, row INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS carpool_text_changes (carpool_id INTEGER PRIMARY KEY);
CREATE TRIGGER IF NOT EXISTS carpool_text_added AFTER INSERT ON carpools BEGIN
  INSERT OR IGNORE INTO carpool_text_changes VALUES (NEW.carpool_id);
END;
CREATE TRIGGER IF NOT EXISTS carpool_text_changed
AFTER UPDATE OF carpool_id, from_addr, from_edit, to_addr, to_edit, post_time ON carpools BEGIN
  INSERT OR IGNORE INTO carpool_text_changes VALUES (OLD.carpool_id), (NEW.carpool_id);
END;
CREATE TRIGGER IF NOT EXISTS carpool_text_removed AFTER DELETE ON carpools BEGIN
  INSERT OR IGNORE INTO carpool_text_changes VALUES (OLD.carpool_id);
END;
)SQL";

constexpr int idBits = 29;
constexpr std::int64_t idMask = (std::int64_t(1) << idBits) - 1;
constexpr int firstYear = 1900;

// The row of a carpool in the index: its post time, to the second from the year 1900, above its
// id, so that the rows sort as the list does, by post time and then id. Nothing when the post
// time is not a time of the years 1900 to 2433 or the id is not below 2^29.
std::optional<std::int64_t> rowOf(const std::string &postTime, std::int64_t carpoolId)
{
    if (!Clock::isStamp(postTime) || carpoolId < 0 || carpoolId > idMask)
        return std::nullopt;
    const auto field = [&](size_t at, size_t length) { return std::int64_t(std::stoi(postTime.substr(at, length))); };
    const std::int64_t year = field(0, 4) - firstYear;
    // Each field below its own bound, so the number grows exactly as the text does.
    const std::int64_t seconds =
        ((((year * 12 + field(4, 2) - 1) * 31 + field(6, 2) - 1) * 24 + field(8, 2)) * 60 + field(10, 2)) * 60
        + field(12, 2);
    if (year < 0 || seconds >= (std::int64_t(1) << (63 - idBits)))
        return std::nullopt;
    return seconds << idBits | carpoolId;
}

// The condition one side's text puts on the index: every piece of `longest` characters of it,
// or the text itself when it is shorter.
std::string sideQuery(const char *column, const std::string &text)
{
    const auto chars = GramTokenizer::characters(text);
    std::set<std::string> pieces;
    if (chars.size() <= GramTokenizer::longest)
        pieces.insert(text);
    for (size_t first = 0; first + GramTokenizer::longest <= chars.size(); ++first) {
        const char *begin = chars[first].data();
        const auto &last = chars[first + GramTokenizer::longest - 1];
        pieces.emplace(begin, size_t(last.data() + last.size() - begin));
    }
    std::string terms;
    for (const auto &piece : pieces)
        terms += (terms.empty() ? "" : " AND ") + GramTokenizer::term(piece);
    return std::string(column) + " : (" + terms + ")";
}

} // namespace

CarpoolTextIndex::CarpoolTextIndex(Database &db) : m_db(db)
{
    GramTokenizer::registerWith(db.fts5());
    Transaction made(db);
    const bool existed = db.scalarInt("SELECT COUNT(*) FROM sqlite_schema WHERE name = 'carpool_text'");
    db.execScript(schema);
    if (!existed)
        db.exec("INSERT OR IGNORE INTO carpool_text_changes SELECT carpool_id FROM carpools");
    made.commit();
    catchUp();
}

void CarpoolTextIndex::catchUp()
{
    if (!m_db.scalarInt("SELECT EXISTS (SELECT 1 FROM carpool_text_changes)"))
        return;
    Transaction caughtUp(m_db);
    // The old rows of the changed carpools go, then their new rows come, each in rising order:
    // FTS5 writes a rising run in one piece, but starts anew at each row below the one before.
    std::vector<std::int64_t> gone;
    {
        auto st =
            m_db.prepare("SELECT row FROM carpool_text_changes JOIN carpool_text_rows USING (carpool_id) ORDER BY row");
        while (st.step())
            gone.push_back(st.integer(0));
    }
    for (const std::int64_t row : gone)
        m_db.exec("DELETE FROM carpool_text WHERE rowid = ?", {row});
    m_db.exec("DELETE FROM carpool_text_rows WHERE carpool_id IN (SELECT carpool_id FROM carpool_text_changes)");

    struct Entry
    {
        std::int64_t row;
        std::int64_t carpoolId;
        std::string fromSide;
        std::string toSide;
    };
    std::vector<Entry> come;
    {
        auto st =
            m_db.prepare("SELECT carpool_id, post_time, from_addr || char(10) || from_edit, "
                         "to_addr || char(10) || to_edit FROM carpool_text_changes JOIN carpools USING (carpool_id)");
        while (st.step()) {
            const std::int64_t id = st.integer(0);
            const auto row = rowOf(st.text(1), id);
            if (!row)
                throw SqlError("carpool " + std::to_string(id) + " cannot be indexed (post time \"" + st.text(1)
                               + "\")");
            come.push_back({*row, id, st.text(2), st.text(3)});
        }
    }
    std::sort(come.begin(), come.end(), [](const Entry &a, const Entry &b) { return a.row < b.row; });
    for (const Entry &entry : come) {
        m_db.exec("INSERT INTO carpool_text (rowid, from_side, to_side) VALUES (?, ?, ?)",
                  {entry.row, entry.fromSide, entry.toSide});
        m_db.exec("INSERT INTO carpool_text_rows (carpool_id, row) VALUES (?, ?)", {entry.carpoolId, entry.row});
    }
    m_db.exec("DELETE FROM carpool_text_changes");
    caughtUp.commit();
}

const std::string &CarpoolTextIndex::source()
{
    static const std::string joined =
        " FROM carpool_text JOIN carpools ON carpools.carpool_id = carpool_text.rowid & " + std::to_string(idMask);
    return joined;
}

std::string CarpoolTextIndex::query(const std::string &fromText, const std::string &toText)
{
    std::string query;
    if (!fromText.empty())
        query = sideQuery("from_side", fromText);
    if (!toText.empty())
        query += (query.empty() ? "" : " AND ") + sideQuery("to_side", toText);
    return query;
}

/*
 * Sets up the server's state. The data folder and the SQLite file inside it are made accessible to
 * the owner only, the schema is applied, and a private pictures folder is prepared beside the
 * database. Most columns are TEXT with empty defaults, so rows inserted with few columns read back
 * as empty strings rather than NULL. Every CREATE uses IF NOT EXISTS, so the same script runs
 * unchanged on a new file or an existing one.
 */
#include "Store.h"

#include <cerrno>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// salaries_by_user follows the WHERE user_id and ORDER BY delivered, push_time of SalaryApi::get.
// The ON DELETE CASCADE of carpool_members acts only because Database turns foreign keys on. The
// activities colour default is six hex digits, the form banner() reads.
const char *schema = R"SQL(
CREATE TABLE IF NOT EXISTS users (
  user_id INTEGER PRIMARY KEY,
  name TEXT NOT NULL DEFAULT '', nick_name TEXT NOT NULL DEFAULT '',
  mobile_phone TEXT NOT NULL DEFAULT '', email TEXT NOT NULL DEFAULT '',
  sex TEXT NOT NULL DEFAULT '', city TEXT NOT NULL DEFAULT '', birthday TEXT NOT NULL DEFAULT '',
  head_pic_md5 TEXT NOT NULL DEFAULT '', staff_no TEXT NOT NULL DEFAULT '',
  credits TEXT NOT NULL DEFAULT '', signature TEXT NOT NULL DEFAULT '', rank TEXT NOT NULL DEFAULT '',
  tag TEXT NOT NULL DEFAULT '', is_first_login TEXT NOT NULL DEFAULT '0',
  password_md5 TEXT NOT NULL DEFAULT '', sign TEXT NOT NULL DEFAULT '',
  trusted_device TEXT NOT NULL DEFAULT '', alias TEXT NOT NULL DEFAULT '',
  lv2_pwd TEXT NOT NULL DEFAULT '', bind_order INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS drivers (
  driver_id INTEGER PRIMARY KEY,
  name TEXT NOT NULL DEFAULT '', phone_no TEXT NOT NULL DEFAULT '', head_pic TEXT NOT NULL DEFAULT '',
  drive_years TEXT NOT NULL DEFAULT '', score TEXT NOT NULL DEFAULT '', join_time TEXT NOT NULL DEFAULT '',
  finish_orders TEXT NOT NULL DEFAULT '0', complete_orders TEXT NOT NULL DEFAULT '0',
  get_orders TEXT NOT NULL DEFAULT '0', tag TEXT NOT NULL DEFAULT '',
  car_id TEXT NOT NULL DEFAULT '', car_no TEXT NOT NULL DEFAULT '', car_content TEXT NOT NULL DEFAULT '',
  car_use_date TEXT NOT NULL DEFAULT '');
CREATE TABLE IF NOT EXISTS carpools (
  carpool_id INTEGER PRIMARY KEY,
  creator_id INTEGER NOT NULL REFERENCES users(user_id),
  title TEXT NOT NULL DEFAULT '', content TEXT NOT NULL DEFAULT '',
  from_addr TEXT NOT NULL DEFAULT '', from_edit TEXT NOT NULL DEFAULT '',
  from_lng TEXT NOT NULL DEFAULT '', from_lat TEXT NOT NULL DEFAULT '',
  to_addr TEXT NOT NULL DEFAULT '', to_edit TEXT NOT NULL DEFAULT '',
  to_lng TEXT NOT NULL DEFAULT '', to_lat TEXT NOT NULL DEFAULT '',
  depart_time TEXT NOT NULL DEFAULT '', user_max INTEGER NOT NULL DEFAULT 1,
  post_time TEXT NOT NULL DEFAULT '', spend_time TEXT NOT NULL DEFAULT '',
  distance TEXT NOT NULL DEFAULT '', expired INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS carpool_members (
  seq INTEGER PRIMARY KEY AUTOINCREMENT,
  carpool_id INTEGER NOT NULL REFERENCES carpools(carpool_id) ON DELETE CASCADE,
  user_id INTEGER NOT NULL REFERENCES users(user_id),
  board_addr TEXT NOT NULL DEFAULT '', board_pos TEXT NOT NULL DEFAULT '',
  UNIQUE (carpool_id, user_id));
CREATE TABLE IF NOT EXISTS orders (
  order_id INTEGER PRIMARY KEY,
  user_id INTEGER NOT NULL REFERENCES users(user_id),
  order_type TEXT NOT NULL DEFAULT '1', create_time TEXT NOT NULL DEFAULT '',
  get_time TEXT NOT NULL DEFAULT '', start_time TEXT NOT NULL DEFAULT '',
  finish_time TEXT NOT NULL DEFAULT '', status TEXT NOT NULL DEFAULT '0',
  cancel_type TEXT NOT NULL DEFAULT '',
  driver_id INTEGER REFERENCES drivers(driver_id),
  wanted_driver_id INTEGER REFERENCES drivers(driver_id),
  from_addr TEXT NOT NULL DEFAULT '', from_edited TEXT NOT NULL DEFAULT '',
  from_lng TEXT NOT NULL DEFAULT '', from_lat TEXT NOT NULL DEFAULT '',
  to_addr TEXT NOT NULL DEFAULT '', to_edited TEXT NOT NULL DEFAULT '',
  to_lng TEXT NOT NULL DEFAULT '', to_lat TEXT NOT NULL DEFAULT '',
  distance TEXT NOT NULL DEFAULT '', expect_time TEXT NOT NULL DEFAULT '',
  driver_scores TEXT NOT NULL DEFAULT '0', staff_scores TEXT NOT NULL DEFAULT '0',
  persions TEXT NOT NULL DEFAULT '', prices TEXT NOT NULL DEFAULT '',
  carpool_id TEXT NOT NULL DEFAULT '');
CREATE TABLE IF NOT EXISTS salaries (
  salary_id INTEGER PRIMARY KEY,
  user_id INTEGER NOT NULL REFERENCES users(user_id),
  push_time TEXT NOT NULL, html TEXT NOT NULL, delivered INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS activities (
  activity_id INTEGER PRIMARY KEY,
  status INTEGER NOT NULL DEFAULT 1, title TEXT NOT NULL, content TEXT NOT NULL,
  colour TEXT NOT NULL DEFAULT 'E83537');
CREATE TABLE IF NOT EXISTS feedback (
  feedback_id INTEGER PRIMARY KEY,
  user_id INTEGER NOT NULL REFERENCES users(user_id),
  content TEXT NOT NULL, module_type TEXT NOT NULL DEFAULT '', user_type TEXT NOT NULL DEFAULT '',
  os TEXT NOT NULL DEFAULT '', order_id TEXT NOT NULL DEFAULT '', order_type TEXT NOT NULL DEFAULT '',
  created TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS pictures (md5 TEXT PRIMARY KEY, user_id INTEGER, created TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY, value TEXT NOT NULL);
)SQL"
                     // The lookups of every call, so that none reads a whole growing table (also made in a state
                     // file from before them).
                     R"SQL(
CREATE INDEX IF NOT EXISTS users_by_sign ON users (sign);
CREATE INDEX IF NOT EXISTS users_by_phone ON users (mobile_phone);
CREATE INDEX IF NOT EXISTS users_by_staff_no ON users (staff_no);
CREATE INDEX IF NOT EXISTS users_by_bind_order ON users (bind_order);
CREATE INDEX IF NOT EXISTS carpools_by_post_time ON carpools (post_time);
CREATE INDEX IF NOT EXISTS orders_by_user ON orders (user_id, create_time);
CREATE INDEX IF NOT EXISTS orders_by_carpool ON orders (carpool_id, create_time);
CREATE INDEX IF NOT EXISTS salaries_by_user ON salaries (user_id, delivered, push_time);
)SQL";

// Folders this server makes are its own alone (0700): the state file holds password hashes and
// signs, the pictures are the staff's.
void makePrivateFolder(const std::filesystem::path &folder)
{
    // An existing folder is left as it is, mode included, so only folders made here get 0700.
    if (std::filesystem::exists(folder))
        return;
    // Parent folders are made with the default mode, and only the last one is made private.
    if (folder.has_parent_path())
        std::filesystem::create_directories(folder.parent_path());
    // The 0700 mode can only be narrowed further by the umask. EEXIST is accepted because the
    // folder may appear between the check above and mkdir.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        throw std::filesystem::filesystem_error("cannot make the folder", folder,
                                                std::error_code(errno, std::generic_category()));
}

std::string databasePath(const std::string &dataDir)
{
    makePrivateFolder(dataDir);
    const std::filesystem::path path = std::filesystem::path(dataDir) / "devserver.sqlite";
    // SQLite would create the file readable by all; made here first, it is the owner's only
    // (and SQLite gives its journal the same mode).
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    // O_EXCL leaves an existing file untouched, mode and content alike. The descriptor is closed
    // at once, since SQLite opens the file by path afterwards.
    if (fd >= 0)
        ::close(fd);
    return path.string();
}

} // namespace

// m_db is opened through databasePath, which makes the data folder before SQLite sees the file
// path.
Store::Store(const std::string &dataDir)
    : m_db(databasePath(dataDir)), m_pictureDir((std::filesystem::path(dataDir) / "pictures").string())
{
    makePrivateFolder(m_pictureDir);
    m_db.execScript(schema);
    // A file with no users counts as new, whether it was just created or has been emptied.
    m_isNew = m_db.scalarInt("SELECT COUNT(*) FROM users") == 0;
}

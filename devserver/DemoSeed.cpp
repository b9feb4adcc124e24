/*
 * Fills a new store with demo rows. Users go in first, then drivers, then carpools with their
 * members and one linked order, then the other orders, salary statements and activities. Rows
 * point at each other by numeric ids taken to follow insertion order into empty tables: user 1 is
 * the first entry of users() and driver 7 the seventh of drivers(), so reordering a list hands
 * rows to other owners. Every time is derived from one reading of the clock, so the seeded times
 * keep their spacing relative to each other.
 */
#include "DemoSeed.h"

#include "Clock.h"
#include "Digest.h"

#include <optional>
#include <string>
#include <vector>

namespace {

constexpr std::time_t hour = 3600;
// Offsets in seconds from now, e.g. now - 2 * day is 172800 seconds earlier.
constexpr std::time_t day = 24 * hour;

// A local time of day some days ahead: the open carpools leave at fixed hours of the coming days,
// so which calendar day each falls on does not depend on when the seed runs.
std::time_t daysAheadAt(std::time_t now, int days, int hourOfDay)
{
    std::tm tm{};
    localtime_r(&now, &tm);
    // tm_mday may run past the end of the month; mktime normalises it, so on the 31st, days = 1
    // gives the 1st of the next month.
    tm.tm_mday += days;
    tm.tm_hour = hourOfDay;
    tm.tm_min = 0;
    tm.tm_sec = 0;
    // -1 lets mktime work out daylight saving for the target day, so the hour stays as asked even
    // across a change.
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

// Coordinates are kept as text and written unchanged; member() joins them as "lng,lat".
struct Place
{
    const char *name;
    const char *address;
    const char *lng;
    const char *lat;
};

const Place peoplesSquare{"人民广场", "上海市黄浦区人民大道200号", "121.475164", "31.232254"};
const Place pudongAirport{"浦东国际机场", "上海市浦东新区启航路900号", "121.805214", "31.143378"};
const Place xujiahui{"徐家汇", "上海市徐汇区漕溪北路1号", "121.437428", "31.195166"};
const Place hongqiao{"虹桥火车站", "上海市闵行区申贵路1500号", "121.320217", "31.194197"};
const Place lujiazui{"陆家嘴", "上海市浦东新区陆家嘴环路1000号", "121.502427", "31.240451"};
const Place jingan{"静安寺", "上海市静安区南京西路1686号", "121.445978", "31.223814"};
const Place zhangjiang{"张江高科", "上海市浦东新区祖冲之路2290号", "121.590171", "31.203009"};
const Place wujiaochang{"五角场", "上海市杨浦区淞沪路8号", "121.514374", "31.299906"};

// Every account gets the same password digest, computed once before the loop; empty strings leave
// a field unset, as for the second user, who has no nick, email, city or birthday and is the only
// one with firstLogin "1". rank is fixed at '1' and signature is empty.
void users(Database &db)
{
    const std::string password = Digest::md5Hex("123456");
    struct User
    {
        const char *name, *nick, *phone, *email, *sex, *city, *birthday, *staffNo, *credits, *firstLogin, *lv2;
        int bindOrder;
    };
    const std::vector<User> list = {
        {"张伟", "阿伟", "13800000001", "zhangwei@example.com", "1", "上海", "19880512", "S0001", "80", "0", "", 1},
        {"李娜", "", "13800000002", "", "0", "", "", "S0002", "60", "1", "", 0},
        {"王芳", "芳芳", "13800000003", "wangfang@example.com", "0", "上海", "19900308", "S0003", "100", "0",
         "88888888", 2},
        {"刘洋", "洋洋", "13800000004", "liuyang@example.com", "1", "上海", "19851120", "S0004", "80", "0", "", 0},
        {"陈静", "静静", "13800000005", "chenjing@example.com", "0", "上海", "19920721", "S0005", "40", "0", "", 0},
    };
    for (const auto &u : list) {
        db.insert("INSERT INTO users (name, nick_name, mobile_phone, email, sex, city, birthday, staff_no, credits, "
                  "is_first_login, password_md5, lv2_pwd, bind_order, rank, signature) "
                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '1', '')",
                  {u.name, u.nick, u.phone, u.email, u.sex, u.city, u.birthday, u.staffNo, u.credits, u.firstLogin,
                   password, u.lv2, std::int64_t(u.bindOrder)});
    }
}

// Car ids are numbered from one in list order; the finished count is written to the finish,
// complete and get order columns alike, and all drivers share one join time.
void drivers(Database &db)
{
    struct Driver
    {
        const char *name, *phone, *years, *score, *finished, *carNo, *car;
    };
    const std::vector<Driver> list = {
        {"赵师傅", "13900000001", "12", "90", "356", "沪A12345", "大众帕萨特 黑色"},
        {"钱师傅", "13900000002", "8", "85", "214", "沪B23456", "别克GL8 银色"},
        {"孙师傅", "13900000003", "15", "100", "502", "沪C34567", "丰田凯美瑞 白色"},
        {"李师傅", "13900000004", "5", "70", "98", "沪D45678", "大众途安 灰色"},
        {"周师傅", "13900000005", "10", "80", "267", "沪E56789", "本田雅阁 黑色"},
        {"吴师傅", "13900000006", "3", "60", "45", "沪F67890", "日产天籁 白色"},
        {"郑师傅", "13900000007", "20", "95", "830", "沪G78901", "奥迪A6L 黑色"},
        {"王师傅", "13900000008", "7", "75", "150", "沪H89012", "荣威950 蓝色"},
    };
    int i = 0;
    for (const auto &d : list) {
        // Incremented before use, so the first driver gets "C001" and the eighth "C008".
        ++i;
        db.insert("INSERT INTO drivers (name, phone_no, drive_years, score, join_time, finish_orders, complete_orders, "
                  "get_orders, car_id, car_no, car_content, car_use_date) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                  {d.name, d.phone, d.years, d.score, "20130301090000", d.finished, d.finished, d.finished,
                   "C00" + std::to_string(i), d.carNo, d.car, "20140101"});
    }
}

// `metres` is the usual driving distance between the two places, as a route would give it.
std::int64_t carpool(Database &db, std::int64_t creator, const Place &from, const Place &to, const char *metres,
                     std::time_t depart, int seats, bool expired, const char *content, std::time_t posted)
{
    // Returns the new carpool's id, which callers pass to member() and to the linked order. The
    // title is "from - to", e.g. for peoplesSquare to pudongAirport the two names joined by " - ",
    // and spend_time is always '45'.
    return db.insert(
        "INSERT INTO carpools (creator_id, title, content, from_addr, from_edit, from_lng, from_lat, to_addr, to_edit, "
        "to_lng, to_lat, depart_time, user_max, post_time, spend_time, distance, expired) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '45', ?, ?)",
        {creator, std::string(from.name) + " - " + to.name, content, from.address, from.name, from.lng, from.lat,
         to.address, to.name, to.lng, to.lat, Clock::format(depart), std::int64_t(seats), Clock::format(posted), metres,
         std::int64_t(expired ? 1 : 0)});
}

void member(Database &db, std::int64_t carpool, std::int64_t user, const Place &board)
{
    // board_pos is "lng,lat", e.g. "121.475164,31.232254" for peoplesSquare.
    db.exec("INSERT INTO carpool_members (carpool_id, user_id, board_addr, board_pos) VALUES (?, ?, ?, ?)",
            {carpool, user, board.address, std::string(board.lng) + "," + board.lat});
}

void carpools(Database &db, std::time_t now)
{
    // Kept in a variable so the linked order's start_time is exactly this carpool's departure.
    const std::time_t stationDepart = daysAheadAt(now, 1, 18);
    // Open carpool with one member besides its creator, posted five hours ago.
    const std::int64_t airport = carpool(db, 4, peoplesSquare, pudongAirport, "43000", daysAheadAt(now, 1, 10), 3,
                                         false, "周末去机场，行李不多，欢迎同路的同事", now - 5 * hour);
    member(db, airport, 5, peoplesSquare);
    const std::int64_t station =
        carpool(db, 1, xujiahui, hongqiao, "14000", stationDepart, 4, false, "下班去虹桥站，顺路可带", now - 4 * hour);
    member(db, station, 3, xujiahui);
    // Two seats and two members below (users 4 and 3), so no seat is left.
    const std::int64_t full = carpool(db, 5, zhangjiang, lujiazui, "11000", daysAheadAt(now, 1, 8), 2, false,
                                      "早上去陆家嘴开会", now - 3 * hour);
    member(db, full, 4, zhangjiang);
    member(db, full, 3, zhangjiang);
    // Departed two days ago, posted three days ago and flagged expired, so it is past both by time
    // and by flag.
    const std::int64_t over =
        carpool(db, 3, wujiaochang, jingan, "13000", now - 2 * day, 3, true, "上周的拼车", now - 3 * day);
    member(db, over, 1, wujiaochang);
    // Open, with no members, leaving the day after tomorrow at eight.
    carpool(db, 3, jingan, lujiazui, "7000", daysAheadAt(now, 2, 8), 2, false, "明天一早去陆家嘴", now - 1 * hour);
    // The creator of the open station carpool has booked a car for it.
    db.insert("INSERT INTO orders (user_id, order_type, create_time, start_time, status, from_addr, from_edited, "
              "from_lng, from_lat, to_addr, to_edited, to_lng, to_lat, distance, persions, prices, carpool_id) "
              "VALUES (1, '2', ?, ?, '0', ?, ?, ?, ?, ?, ?, ?, ?, '14000', '4', '0', ?)",
              {Clock::format(now - 3 * hour), Clock::format(stationDepart), xujiahui.address, xujiahui.name,
               xujiahui.lng, xujiahui.lat, hongqiao.address, hongqiao.name, hongqiao.lng, hongqiao.lat,
               std::to_string(station)});
}

// `metres` is the usual driving distance between the two places, as a route would give it.
void order(Database &db, std::int64_t user, const char *type, std::time_t created, const char *status,
           std::optional<std::int64_t> driver, std::time_t start, std::time_t finish, const char *scores,
           const Place &from, const Place &to, const char *metres)
{
    // When a driver is given, get_time is five minutes after creation (created + 300); a start or
    // finish of 0 becomes an empty string; status "-1" alone gets cancel_type "1", and a missing
    // driver binds SQL NULL. Example: the first order is created now - 10 * day, starts 600 s
    // later and finishes 3000 s after creation.
    db.insert("INSERT INTO orders (user_id, order_type, create_time, get_time, start_time, finish_time, status, "
              "cancel_type, driver_id, from_addr, from_edited, from_lng, from_lat, to_addr, to_edited, to_lng, to_lat, "
              "distance, expect_time, driver_scores, persions, prices, carpool_id) "
              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '35', ?, '', '68', '')",
              {user, type, Clock::format(created), driver ? Clock::format(created + 300) : std::string(),
               start ? Clock::format(start) : std::string(), finish ? Clock::format(finish) : std::string(), status,
               std::string(status) == "-1" ? "1" : "", driver ? SqlValue(*driver) : SqlValue(nullptr), from.address,
               from.name, from.lng, from.lat, to.address, to.name, to.lng, to.lat, metres, scores});
}

// User 1 gets seven orders with statuses "3", "4", "-1", "3", "2", "1", "0" and user 3 one with
// "3"; only the first and the last carry driver scores ("80" and "100").
void orders(Database &db, std::time_t now)
{
    // Oldest first, so order numbers rise with creation time.
    order(db, 1, "1", now - 10 * day, "3", 7, now - 10 * day + 600, now - 10 * day + 3000, "80", jingan, hongqiao,
          "17000");
    order(db, 1, "2", now - 6 * day, "4", std::nullopt, now - 5 * day, 0, "0", wujiaochang, pudongAirport, "38000");
    order(db, 1, "1", now - 3 * day, "-1", std::nullopt, 0, 0, "0", xujiahui, lujiazui, "11000");
    order(db, 1, "1", now - 5 * hour, "3", 1, now - 5 * hour + 600, now - 4 * hour, "0", peoplesSquare, zhangjiang,
          "18000");
    order(db, 1, "1", now - 40 * 60, "2", 2, now - 30 * 60, 0, "0", lujiazui, xujiahui, "11000");
    // The only order whose start lies in the future, two hours ahead.
    order(db, 1, "2", now - 20 * 60, "1", 3, now + 2 * hour, 0, "0", zhangjiang, pudongAirport, "30000");
    // Newest order: no driver and no start time.
    order(db, 1, "1", now - 5 * 60, "0", std::nullopt, 0, 0, "0", peoplesSquare, jingan, "4500");
    order(db, 3, "1", now - 2 * day, "3", 5, now - 2 * day + 600, now - 2 * day + 2400, "100", jingan, wujiaochang,
          "13000");
}

std::string statement(const char *month, const char *base, const char *bonus, const char *tax, const char *net)
{
    // The net figure is given, not computed: in the first row 9000.00 + 1500.00 - 245.00 =
    // 10255.00, and the other rows keep the same sum. The tax cell is printed with a leading
    // minus.
    return std::string("<html><head><meta charset=\"utf-8\"></head><body><h3>") + month
           + "工资单</h3><table border=\"1\" cellpadding=\"4\">"
             "<tr><td>基本工资</td><td>"
           + base + "</td></tr><tr><td>绩效奖金</td><td>" + bonus + "</td></tr><tr><td>个人所得税</td><td>-" + tax
           + "</td></tr><tr><td>实发工资</td><td>" + net + "</td></tr></table></body></html>";
}

void salaries(Database &db)
{
    const struct
    {
        const char *push, *month, *base, *bonus, *tax, *net;
    } list[] = {
        {"20261010100000", "2026年9月", "9000.00", "1500.00", "245.00", "10255.00"},
        {"20261110100000", "2026年10月", "9000.00", "1800.00", "275.00", "10525.00"},
        {"20261210100000", "2026年11月", "9000.00", "2000.00", "295.00", "10705.00"},
    };
    // All three statements belong to user 3, each with its push time string as listed.
    for (const auto &s : list)
        db.insert("INSERT INTO salaries (user_id, push_time, html) VALUES (3, ?, ?)",
                  {s.push, statement(s.month, s.base, s.bonus, s.tax, s.net)});
}

void activities(Database &db)
{
    // Two activities with status 1 and one with status 0, each colour six hex digits as
    // DevHooks::addActivity also requires.
    db.insert("INSERT INTO activities (status, title, content, colour) VALUES (1, ?, ?, 'E83537')",
              {"迎春拼车季", "春节期间拼车出行，每次拼车可获得双倍信用分。"});
    db.insert("INSERT INTO activities (status, title, content, colour) VALUES (1, ?, ?, '2E86C1')",
              {"绑定手机赢好礼", "前三位完成手机绑定的同事将获得新春礼包一份。"});
    db.insert("INSERT INTO activities (status, title, content, colour) VALUES (0, ?, ?, '28B463')",
              {"安全出行月", "遵守乘车规范，系好安全带，文明乘车。"});
}

} // namespace

void DemoSeed::write(Database &db)
{
    const std::time_t now = Clock::now();
    // All six steps run inside one transaction, committed only after every step has returned.
    Transaction seeded(db);
    // users() and drivers() must come first because later rows name their ids; the station
    // carpool's order is written inside carpools() because it needs that carpool's id.
    users(db);
    drivers(db);
    carpools(db, now);
    orders(db, now);
    salaries(db);
    activities(db);
    seeded.commit();
}

// staffride-devserver-scale: times the list calls of the stand-in back-end on the state file of a
// busy company. It runs the server program (this build's, or the one given) on a fresh data
// folder, grows the state with seed.sql, signs in as user 1 and asks each call many times over
// one kept-alive connection, printing the median, the 90th percentile and the slowest answer.
// Then it grows the carpools tenfold with more-carpools.sql and times the carpool lists again.
//
//   staffride-devserver-scale [--server PATH] [--runs N]

#include "Clock.h"
#include "Digest.h"
#include "PasswordCodec.h"
#include "Sql.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;
using Clocked = std::chrono::steady_clock;

[[noreturn]] void fail(const std::string &why)
{
    std::cerr << "staffride-devserver-scale: " << why << "\n";
    std::exit(1);
}

// The server program on a data folder, stopped with the object.
class ServerProcess
{
public:
    ServerProcess(const std::string &program, const std::string &dataDir)
    {
        int out[2];
        if (::pipe(out) != 0)
            fail("no pipe");
        m_pid = ::fork();
        if (m_pid == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            ::close(out[0]);
            ::close(out[1]);
            ::execl(program.c_str(), program.c_str(), "--port", "0", "--data", dataDir.c_str(), nullptr);
            std::_Exit(127);
        }
        ::close(out[1]);
        FILE *lines = ::fdopen(out[0], "r");
        char line[512];
        const std::regex listening("listening on http://127\\.0\\.0\\.1:(\\d+)");
        std::smatch match;
        while (!m_port && std::fgets(line, sizeof line, lines)) {
            const std::string text = line;
            if (std::regex_search(text, match, listening))
                m_port = std::stoi(match[1]);
        }
        std::fclose(lines);
        if (!m_port)
            fail("the server did not start: " + program);
    }
    ~ServerProcess()
    {
        ::kill(m_pid, SIGTERM);
        ::waitpid(m_pid, nullptr, 0);
    }
    ServerProcess(const ServerProcess &) = delete;
    ServerProcess &operator=(const ServerProcess &) = delete;

    int port() const { return m_port; }

private:
    pid_t m_pid = -1;
    int m_port = 0;
};

nlohmann::json post(httplib::Client &client, const std::string &apiName, const Fields &fields)
{
    const auto reply =
        client.Post(("/zep/api/?apiName=" + apiName).c_str(), httplib::Params(fields.begin(), fields.end()));
    if (!reply || reply->status != 200)
        fail(apiName + " was not answered");
    const auto json = nlohmann::json::parse(reply->body, nullptr, false);
    if (!json.is_object() || json.value("code", "") != "0000")
        fail(apiName + " was refused: " + reply->body.substr(0, 200));
    return json;
}

std::string signIn(httplib::Client &client)
{
    const auto now = std::chrono::system_clock::now();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    const std::string millis = std::to_string(1000 + ms).substr(1); // three digits
    const std::string transmissionId = "BENCH001" + Clock::stamp() + millis;
    const auto reply = post(client, "mc.user.login",
                            {{"loginName", "13800000001"},
                             {"password", PasswordCodec::transform(Digest::md5Hex("123456"), transmissionId)},
                             {"transmissionId", transmissionId},
                             {"deviceId", "BENCH001"}});
    return reply["commParam"]["sign"];
}

std::string readFile(const std::string &path)
{
    std::ifstream in(path);
    if (!in)
        fail("cannot read " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

double milliseconds(Clocked::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// text followed by spaces up to width columns of a terminal, where a Chinese character takes two.
std::string padded(const std::string &text, size_t width)
{
    size_t columns = 0;
    for (const unsigned char c : text) {
        if (c < 0x80)
            ++columns;
        else if ((c & 0xC0) != 0x80)
            columns += 2;
    }
    return text + std::string(width > columns ? width - columns : 0, ' ');
}

// Runs a seed script on the state file of a stopped server.
void grow(const std::string &dataDir, const char *script, const char *what)
{
    const auto start = Clocked::now();
    Database db(dataDir + "/devserver.sqlite");
    db.execScript(readFile(script));
    std::cout << "seeded " << what << " in " << int(milliseconds(Clocked::now() - start)) << " ms\n";
}

struct Call
{
    const char *name;
    const char *apiName;
    Fields fields;
};

Call carpoolList(const char *name, const std::string &seats, const std::string &depart, const std::string &from,
                 const std::string &to, const std::string &offset = "0")
{
    return {name,
            "mc.carpool.list",
            {{"seatRemain", seats},
             {"departTime", depart},
             {"qFromAddr", from},
             {"qToAddr", to},
             {"offset", offset},
             {"max", "10"}}};
}

// Starts the server on the folder (printing how long it took to answer), signs in and times each
// call: the median, the 90th percentile and the slowest of runs answers, after 20 unmeasured.
void timeCalls(const std::string &program, const std::string &dataDir, const std::vector<Call> &calls, int runs)
{
    const auto start = Clocked::now();
    const ServerProcess server(program, dataDir);
    std::cout << "server started in " << int(milliseconds(Clocked::now() - start)) << " ms\n";
    httplib::Client client("127.0.0.1", server.port());
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);
    const std::string sign = signIn(client);
    std::printf("%s %10s %10s %10s   (%d runs, ms)\n", padded("call", 44).c_str(), "median", "p90", "max", runs);
    for (const auto &call : calls) {
        Fields fields = call.fields;
        fields.emplace_back("sign", sign);
        for (int i = 0; i < 20; ++i)
            post(client, call.apiName, fields);
        std::vector<double> times;
        for (int i = 0; i < runs; ++i) {
            const auto begin = Clocked::now();
            post(client, call.apiName, fields);
            times.push_back(milliseconds(Clocked::now() - begin));
        }
        std::sort(times.begin(), times.end());
        std::printf("%s %10.2f %10.2f %10.2f\n", padded(call.name, 44).c_str(), times[times.size() / 2],
                    times[times.size() * 9 / 10], times.back());
    }
}

} // namespace

int main(int argc, char **argv)
{
    std::string program = STAFFRIDE_DEVSERVER_BIN;
    int runs = 300;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        if (arg == "--server")
            program = argv[i + 1];
        else if (arg == "--runs")
            runs = std::max(1, std::atoi(argv[i + 1]));
    }

    char folder[] = "/tmp/staffride-scale-XXXXXX";
    if (!::mkdtemp(folder))
        fail("no temporary folder");
    const std::string dataDir = folder;
    {
        const ServerProcess demo(program, dataDir); // writes the demo data
    }
    grow(dataDir, STAFFRIDE_SEED_SQL, "100,000 orders and 10,000 carpools");

    const std::string today = Clock::stamp().substr(0, 8) + "000000";
    // The carpool lists: all, a later page, by seats and date, and by place, with texts of one, two
    // and more characters, found often, seldom or nowhere.
    const std::vector<Call> carpoolCalls = {
        carpoolList("carpool list", "", ":", "", ""),
        carpoolList("carpool list, page 50", "", ":", "", "", "490"),
        carpoolList("carpool list, seats and date", "2:4", today + ":", "", ""),
        carpoolList("carpool list, places", "", ":", "徐家汇", "地点7"),
        carpoolList("carpool list, places, page 50", "", ":", "徐家汇", "地点7", "490"),
        carpoolList("carpool list, to \"机场\"", "", ":", "", "机场"),
        carpoolList("carpool list, from \"场\"", "", ":", "场", ""),
        carpoolList("carpool list, to \"浦东国际机场\"", "", ":", "", "浦东国际机场"),
        carpoolList("carpool list, from a place no carpool has", "", ":", "火星", ""),
        carpoolList("carpool list, seats, date and \"机场\"", "2:4", today + ":", "", "机场"),
    };
    std::vector<Call> calls = {
        {"order list, page 1", "mc.callcar.myOrders", {{"userType", "2"}, {"offset", "0"}, {"max", "10"}}},
        {"order list, page 100", "mc.callcar.myOrders", {{"userType", "2"}, {"offset", "990"}, {"max", "10"}}},
    };
    calls.insert(calls.end(), carpoolCalls.begin(), carpoolCalls.end());
    calls.push_back({"carpool detail", "mc.carpool.item", {{"carpoolId", "26"}}});

    std::cout << "\nAt 10,000 carpools\n";
    timeCalls(program, dataDir, calls, runs);
    grow(dataDir, STAFFRIDE_MORE_CARPOOLS_SQL, "90,000 more carpools");
    std::cout << "\nAt 100,000 carpools\n";
    timeCalls(program, dataDir, carpoolCalls, runs);
    std::filesystem::remove_all(dataDir);
    return 0;
}

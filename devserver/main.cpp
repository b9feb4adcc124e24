// staffride-devserver: the stand-in back-end of the staff client (see README.md here).

#include "DevServer.h"
#include "Numbers.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <iostream>
#include <pthread.h>
#include <thread>

namespace {

void usage(std::ostream &out)
{
    out << "usage: staffride-devserver [--port N] [--data DIR] [--dev-hooks] [--max-streams N] [--max-user-streams N]\n"
           "                           [--max-address-connections N]\n"
           "  --port N              listen on 127.0.0.1:N (default 9388; 0 picks a free port)\n"
           "  --data DIR            state file and pictures (default ./devserver-data); demo data on first start\n"
           "  --dev-hooks           serve the /dev/ test hooks to loopback clients\n"
           "  --max-streams N       open push streams in all (default 1000)\n"
           "  --max-user-streams N  open push streams of one user (default 4)\n"
           "  --max-address-connections N\n"
           "                        open connections of one client address, push streams apart (default 32)\n";
}

// The bound an option of a count sets, or nothing when arg is no such option.
size_t *boundNamed(DevServer::Options &options, const std::string &arg)
{
    if (arg == "--max-streams")
        return &options.streams.total;
    if (arg == "--max-user-streams")
        return &options.streams.perUser;
    if (arg == "--max-address-connections")
        return &options.connectionsPerAddress;
    return nullptr;
}

} // namespace

int main(int argc, char **argv)
{
    DevServer::Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--dev-hooks") {
            options.devHooks = true;
        } else if (arg == "--port" && i + 1 < argc) {
            const auto port = Numbers::parse(argv[++i]);
            if (!port || *port < 0 || *port > 65535) {
                std::cerr << "staffride-devserver: bad port " << argv[i] << "\n";
                return 2;
            }
            options.port = int(*port);
        } else if (size_t *bound = boundNamed(options, arg); bound && i + 1 < argc) {
            const auto count = Numbers::parse(argv[++i]);
            if (!count || *count < 1 || *count > 100000) {
                std::cerr << "staffride-devserver: bad " << arg << " " << argv[i] << "\n";
                return 2;
            }
            *bound = size_t(*count);
        } else if (arg == "--data" && i + 1 < argc) {
            options.dataDir = argv[++i];
        } else if (arg == "--help" || arg == "-h") {
            usage(std::cout);
            return 0;
        } else {
            usage(std::cerr);
            return 2;
        }
    }

    // A client that hangs up mid-reply (a closed push stream) must not end the server.
    std::signal(SIGPIPE, SIG_IGN);

    // SIGINT and SIGTERM are taken by a waiting thread, which stops the server cleanly.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    std::unique_ptr<DevServer> server;
    try {
        server = std::make_unique<DevServer>(options);
    } catch (const std::exception &e) {
        std::cerr << "staffride-devserver: cannot open the data folder " << options.dataDir << ": " << e.what() << "\n";
        return 1;
    }
    const int port = server->bind();
    if (port < 0) {
        if (errno == EADDRINUSE)
            std::cerr << "staffride-devserver: port " << options.port << " in use\n";
        else
            std::cerr << "staffride-devserver: cannot listen on " << options.host << ":" << options.port << ": "
                      << std::strerror(errno) << "\n";
        return 1;
    }
    std::cout << "staffride-devserver listening on http://" << options.host << ":" << port
              << (options.devHooks ? " (dev hooks on)" : "") << std::endl;

    std::thread waiter([&] {
        int signal = 0;
        sigwait(&signals, &signal);
        server->stop();
    });
    server->serve();
    // The server may also end on its own (a socket error): wake the waiter so it can be joined.
    pthread_kill(waiter.native_handle(), SIGTERM);
    waiter.join();
    return 0;
}

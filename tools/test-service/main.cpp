// ferrolin-test-service: serves the test service's seeded data on 127.0.0.1 until SIGINT or
// SIGTERM, for the demo and for trying the app by hand.
#include "tools/test-service/TestService.h"

#include <charconv>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

namespace {

const char* const usage =
    "usage: ferrolin-test-service [--port N] [--data DIR]\n"
    "  --port N    port on 127.0.0.1 to listen on, 0-65535; 0 (the default) picks a free one\n"
    "  --data DIR  folder of the seeded data (routes.json and the files it names);\n"
    "              default: the source tree's tools/test-service/data\n"
    "Prints \"ferrolin-test-service listening on http://127.0.0.1:PORT\" once it serves, then\n"
    "a line for every request it answers (\"GET /api/v2/programs 200\"), and serves until\n"
    "SIGINT or SIGTERM.\n";

struct Options {
    int port = 0;
    std::string dataDir = buildpaths::testServiceDataDir;
};

// A whole decimal number in 0-65535, nothing else.
std::optional<int> parsePort(const std::string& text) {
    int port = -1;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || port < 0 ||
        port > 65535)
        return std::nullopt;
    return port;
}

// Exit codes: 0 after --help, 2 for a bad command line; std::nullopt to go on serving.
std::optional<int> parseArguments(int argc, char** argv, Options& options) {
    auto fail = [](const std::string& message) {
        std::cerr << "ferrolin-test-service: " << message << "\n" << usage;
        return 2;
    };
    for (int index = 1; index < argc; ++index) {
        std::string argument = argv[index];
        if (argument == "--help" || argument == "-h") {
            std::cout << usage;
            return 0;
        }
        std::string name = argument;
        std::optional<std::string> value;
        if (const size_t equals = argument.find('='); equals != std::string::npos) {
            name = argument.substr(0, equals);
            value = argument.substr(equals + 1);
        }
        if (name != "--port" && name != "--data")
            return fail("unknown option " + argument);
        if (!value) {
            if (index + 1 >= argc)
                return fail(name + " needs a value");
            value = argv[++index];
        }
        if (name == "--port") {
            std::optional<int> port = parsePort(*value);
            if (!port)
                return fail("--port must be a number from 0 to 65535, not \"" + *value + "\"");
            options.port = *port;
        } else {
            std::error_code error;
            if (value->empty() || !std::filesystem::is_directory(*value, error))
                return fail("--data must name a folder, not \"" + *value + "\"");
            options.dataDir = *value;
        }
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (std::optional<int> exitCode = parseArguments(argc, argv, options))
        return *exitCode;

    // The signals are taken with sigwait() below; blocked before the server's threads start,
    // they stay blocked there too. The default disposition replaces an inherited "ignore"
    // (a shell gives that to background jobs for SIGINT).
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    testservice::TestService service(options.dataDir);
    service.logRequests([](const std::string& line) { std::cout << line << std::endl; });
    // Nothing reads what the service records when it runs on its own.
    service.keepRequests(false);
    if (service.start(options.port) < 0)
        return 1;
    std::cout << "ferrolin-test-service listening on " << service.baseUrl() << std::endl;

    int signal = 0;
    sigwait(&stopSignals, &signal);
    service.stop();
    return 0;
}

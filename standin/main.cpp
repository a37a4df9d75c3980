// orvex_standin: local stand-in of the platform API and the BI API with a sample chain.

#include "api/back_office.h"
#include "api/bi_api.h"
#include "api/http_server.h"
#include "api/http_support.h"
#include "api/platform_api.h"
#include "api/standin_services.h"
#include "core/database.h"
#include "core/options.h"
#include "generator/dataset_builder.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <thread>

#include <sys/socket.h>
#include <unistd.h>

using namespace orvex::standin;

namespace {

int bindServer(httplib::Server &server, const std::string &host, int port)
{
    // The HTTP library's default, SO_REUSEPORT, lets a second process bind a port
    // this one listens on, and the system then shares the connections between
    // the two. Address reuse alone still allows a restart right after a stop,
    // but a port in use is refused.
    server.set_socket_options([](socket_t socket) {
        int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    });
    if (port == 0)
        return server.bind_to_any_port(host);
    return server.bind_to_port(host, port) ? port : -1;
}

// The path as the console shows it: a two-factor challenge id is a secret until the
// code is verified, so it is masked.
std::string loggedPath(const std::string &path)
{
    static const std::string challenges = "/api/erp/auth/2fa/challenges/";
    if (path.compare(0, challenges.size(), challenges) != 0)
        return path;
    // The search starts past the prefix, so the slash it finds is the one that ends the id.
    const auto next = path.find('/', challenges.size());
    return challenges + "***" + (next == std::string::npos ? std::string() : path.substr(next));
}

// Tells a script that started this process apart from any other program that
// answers on the same port: the answer names this process.
void registerHealthRoute(httplib::Server &server)
{
    server.Get("/standin/health", [](const httplib::Request &, httplib::Response &response) {
        sendJson(response,
                 200,
                 {{"service", "orvex_standin"}, {"pid", static_cast<std::int64_t>(getpid())}});
    });
}

void logRequests(httplib::Server &server, const char *name)
{
    // Method, path and status only: query strings, headers and bodies may carry secrets.
    server.set_logger([name](const httplib::Request &request, const httplib::Response &response) {
        // The lambda keeps the pointer, not a copy of the text, so name must outlive the server;
        // the string literals passed by run do.
        std::printf("[%s] %s %s %d\n",
                    name,
                    request.method.c_str(),
                    loggedPath(request.path).c_str(),
                    response.status);
        // A redirected stdout is block buffered; without the flush, requests would show up late.
        std::fflush(stdout);
    });
}

bool isLoopbackAddress(const std::string &host)
{
    return host == "localhost" || host == "::1" || host.rfind("127.", 0) == 0;
}

std::string advertisedHost(const std::string &host)
{
    // The wildcard address can be listened on but is no destination for a client, so the URLs name
    // the loopback address in its place.
    return host == "0.0.0.0" || host.empty() ? "127.0.0.1" : host;
}

std::unique_ptr<Database> prepareDatabase(const StandinOptions &options)
{
    std::printf("Preparando a rede de exemplo \"%s\" em %s...\n",
                datasetName(options.dataset),
                options.dbPath.c_str());
    std::fflush(stdout);
    DatasetReport report;
    auto db =
        openDataset(options.dbPath, options.dataset, options.seed, options.fixedNow(), report);
    if (report.built)
        std::printf("Base gerada em %.1f s: %d lojas, %d produtos.\n",
                    report.seconds,
                    report.stores,
                    report.products);
    else
        std::printf("Base existente reaproveitada: %d lojas, %d produtos.\n",
                    report.stores,
                    report.products);
    return db;
}

int run(const StandinOptions &options)
{
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr); // every thread inherits the mask

    auto db = prepareDatabase(options);
    if (options.prepareOnly)
        return 0;
    ChainDirectory chain(*db);
    ProductCatalog catalog(*db);
    UserDirectory users(*db);
    const auto emails = users.loadSeedFile(options.usersFile, ORVEX_STANDIN_STAFF_DOMAIN);
    SessionStore sessions(std::chrono::seconds(options.tokenTtlSeconds),
                          options.fixedTwoFactorCode,
                          options.keepSessions ? db.get() : nullptr);
    LoginThrottle loginThrottle({options.loginFailuresPerEmail,
                                 options.loginFailuresPerAddress,
                                 std::chrono::seconds(options.loginLockoutSeconds)});

    RequestLimits limits;
    limits.maxBody = maxRequestBody;
    limits.headDeadline = std::chrono::seconds(options.headTimeoutSeconds);
    StandinHttpServer platform(limits);
    StandinHttpServer bi(limits);
    const int platformPort = bindServer(platform, options.host, options.platformPort);
    const int biPort = bindServer(bi, options.host, options.biPort);
    if (platformPort < 0 || biPort < 0) {
        std::fprintf(stderr, "Nao foi possivel abrir as portas em %s.\n", options.host.c_str());
        return 2;
    }
    if (!isLoopbackAddress(options.host))
        std::fprintf(stderr,
                     "[aviso] Ouvindo em %s: outros computadores alcancam o stand-in, e senhas e "
                     "tokens trafegam sem criptografia (http). Use somente em rede de testes.\n",
                     options.host.c_str());
    const std::string host = advertisedHost(options.host);
    StandinServices services{*db,
                             options,
                             chain,
                             catalog,
                             users,
                             sessions,
                             loginThrottle,
                             options.confirmDelaySeconds,
                             "http://" + host + ":" + std::to_string(platformPort),
                             "http://" + host + ":" + std::to_string(biPort)};
    registerPlatformRoutes(platform, services);
    registerBiRoutes(bi, services);
    registerHealthRoute(platform);
    registerHealthRoute(bi);
    if (!options.quiet) {
        logRequests(platform, "plataforma");
        logRequests(bi, "bi");
    }
    BackOffice backOffice(*db, options.confirmDelaySeconds);
    backOffice.start();
    std::atomic<int> loopsEnded = 0;
    std::thread platformThread([&] {
        platform.listen_after_bind();
        ++loopsEnded;
    });
    std::thread biThread([&] {
        bi.listen_after_bind();
        ++loopsEnded;
    });
    // stop() does nothing to a server whose loop has not started yet, so a
    // signal that came right after "Pronto." would leave both threads running.
    while ((!platform.is_running() || !bi.is_running()) && loopsEnded == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));

    std::printf("API da plataforma (Quova) ouvindo em %s\n", services.platformBaseUrl.c_str());
    std::printf("API de BI (FieldRelay) ouvindo em %s\n", services.biBaseUrl.c_str());
    std::printf("Usuarios de demonstracao (senhas em %s):\n", options.usersFile.c_str());
    for (const std::string &email : emails)
        std::printf("  %s\n", email.c_str());
    std::printf("Pronto. Ctrl+C encerra.\n");
    std::fflush(stdout);

    int signal = 0;
    sigwait(&stopSignals, &signal);
    std::printf("Encerrando (%s)...\n", signal == SIGINT ? "SIGINT" : "SIGTERM");
    platform.stop();
    bi.stop();
    platformThread.join();
    biThread.join();
    backOffice.stop();
    std::printf("Encerrado.\n");
    std::fflush(stdout);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    std::string error;
    const auto options = parseOptions(argc, argv, error);
    if (!options) {
        // A rejected command line goes to stderr with code 1, whereas requested help is normal
        // output with code 0.
        std::fprintf(stderr, "%s\n\n%s", error.c_str(), usageText().c_str());
        return 1;
    }
    if (options->help) {
        std::printf("%s", usageText().c_str());
        return 0;
    }
    try {
        return run(*options);
    } catch (const std::exception &failure) {
        std::fprintf(stderr, "Falha: %s\n", failure.what());
        return 1;
    }
}

// The stand-in process as a script starts it: each port names the process that
// answers there, and a port another program listens on stops the start.

#include "standin_process.h"

#include <QtTest>

#include <httplib.h>

#include <optional>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The health answer on `port`: status, service name and process id.
struct Health
{
    // Zero stands for no answer, since a real HTTP status is never 0.
    int status = 0;
    std::string service;
    // Stays 0 when the body has no integer "pid", so a comparison with a running server's id
    // fails.
    qint64 pid = 0;
};

// Never reports a failure itself: it returns whatever was filled in before the first problem, and
// the caller's comparisons fail on the defaults left behind.
Health healthAt(int port)
{
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(10, 0);
    const auto result = client.Get("/standin/health");
    Health health;
    if (!result)
        return health;
    health.status = result->status;
    // With an error code passed in, parse reports malformed JSON through it instead of throwing,
    // and the status already read is still returned.
    boost::system::error_code error;
    const boost::json::value body = boost::json::parse(result->body, error);
    if (error || !body.is_object())
        return health;
    if (const auto *service = body.as_object().if_contains("service");
        service && service->is_string())
        health.service = std::string(service->get_string());
    if (const auto *pid = body.as_object().if_contains("pid"); pid && pid->is_int64())
        health.pid = pid->get_int64();
    return health;
}

// Another program's listening socket on a free port of 127.0.0.1, opened as
// most servers open theirs (address reuse on).
class OtherListener
{
public:
    // Port 0 in the zeroed address lets the kernel pick a free port, which getsockname then reads
    // back in network byte order. If bind, listen or getsockname fails, the chain stops and m_port
    // stays 0, which the test checks for.
    OtherListener()
        : m_socket(socket(AF_INET, SOCK_STREAM, 0))
    {
        int yes = 1;
        // Must come before bind, because the option is consulted when the address is bound.
        setsockopt(m_socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        if (bind(m_socket, reinterpret_cast<sockaddr *>(&address), length) == 0 &&
            listen(m_socket, 4) == 0 &&
            getsockname(m_socket, reinterpret_cast<sockaddr *>(&address), &length) == 0)
            m_port = ntohs(address.sin_port);
    }
    ~OtherListener() { close(m_socket); }
    // The object owns its descriptor; a copy would close the same one twice.
    OtherListener(const OtherListener &) = delete;
    OtherListener &operator=(const OtherListener &) = delete;

    int port() const { return m_port; }

private:
    int m_socket;
    int m_port = 0;
};

} // namespace

class TestStandinMain : public QObject
{
    Q_OBJECT
private slots:
    void healthNamesTheProcessOnBothPorts()
    {
        StandinProcess server;
        QVERIFY2(server.start({QStringLiteral("--quiet")}), qPrintable(server.output()));
        // Comparing both answers with the one process id proves that a single process serves both
        // ports.
        for (const int port : {server.platformPort(), server.biPort()}) {
            const Health health = healthAt(port);
            QCOMPARE(health.status, 200);
            QCOMPARE(health.service, std::string("orvex_standin"));
            QCOMPARE(health.pid, server.processId());
        }
        QVERIFY(server.stop());
    }

    void portInUseStopsTheStart_data()
    {
        QTest::addColumn<bool>("heldByStandin");
        QTest::addColumn<QString>("option");
        QTest::newRow("platform port of another program") << false << "--platform-port";
        QTest::newRow("BI port of another program") << false << "--bi-port";
        // The HTTP library's own socket options would let both bind it.
        QTest::newRow("platform port of another stand-in") << true << "--platform-port";
        QTest::newRow("BI port of another stand-in") << true << "--bi-port";
    }

    void portInUseStopsTheStart()
    {
        QFETCH(bool, heldByStandin);
        QFETCH(QString, option);
        // Declared outside the branch so that the socket stays open until the test ends; it is
        // opened only in rows where another program holds the port.
        std::optional<OtherListener> program;
        StandinProcess holder;
        int port = 0;
        if (heldByStandin) {
            QVERIFY2(holder.start({QStringLiteral("--quiet")}), qPrintable(holder.output()));
            // Takes the holder's port of the same kind as the option under test.
            port = option == QLatin1String("--bi-port") ? holder.biPort() : holder.platformPort();
        } else {
            program.emplace();
            port = program->port();
            QVERIFY(port > 0);
        }

        StandinProcess second;
        QVERIFY2(!second.start({option, QString::number(port), QStringLiteral("--quiet")}),
                 qPrintable(second.output()));
        // Exit code and message together tell a refused port from some other failed start.
        QCOMPARE(second.exitCode(), 2);
        QVERIFY2(second.output().contains(QStringLiteral("Nao foi possivel abrir as portas")),
                 qPrintable(second.output()));
        if (heldByStandin) {
            // Asked while the holder still runs: its own id in the answer shows that the failed
            // start did not take the port over.
            QCOMPARE(healthAt(port).pid, holder.processId());
            QVERIFY(holder.stop());
        }
    }
};

QTEST_GUILESS_MAIN(TestStandinMain)
#include "tst_standin_main.moc"

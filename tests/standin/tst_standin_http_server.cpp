// The stand-in's HTTP server against clients that misbehave, over raw sockets: bodies past
// the limit in every framing, writes that are not JSON, heads that never end.

#include "standin_process.h"

#include <QElapsedTimer>
#include <QFile>
#include <QtTest>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Counted in binary, 1 048 576 bytes; bodyLimitHoldsInEveryFraming() checks the server's limit
// against it to the byte.
constexpr std::size_t megabyte = 1024 * 1024;
// A route that takes writes. The tests here send no token, so even an acceptable write ends in
// 401.
constexpr const char *writeRoute = "/api/orvex/dashboard/goals/monthly";

// What readAnswer() makes of a reply. The message stays empty when the body is not a JSON object
// that has one.
struct Answer
{
    int status = 0; // 0: none
    std::string message;
};

// One TCP connection to 127.0.0.1, written and read by hand.
class RawConnection
{
public:
    // Connects while the socket still blocks, so connected() is settled on return. Only then is
    // the socket made non-blocking, and from there on all waiting is done by poll() with a limit.
    explicit RawConnection(int port)
        : m_fd(::socket(AF_INET, SOCK_STREAM, 0))
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        m_connected = ::connect(m_fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
        ::fcntl(m_fd, F_SETFL, ::fcntl(m_fd, F_GETFL) | O_NONBLOCK);
    }
    ~RawConnection() { ::close(m_fd); }
    // The destructor closes the descriptor, so a copy would close it a second time.
    RawConnection(const RawConnection &) = delete;
    RawConnection &operator=(const RawConnection &) = delete;

    bool connected() const { return m_connected; }

    // Whether the server has written something (or closed) by now.
    bool answerReady(int waitMs = 0) const
    {
        // With a wait of 0 this returns at once, so it can be asked between two writes. An error
        // of poll() counts as not ready.
        pollfd entry{m_fd, POLLIN, 0};
        return ::poll(&entry, 1, waitMs) > 0;
    }

    // Writes as much of the text as the socket takes within the wait; the number of
    // bytes written, -1 once the server has closed the connection.
    ssize_t sendSome(const char *data, std::size_t size, int waitMs = 1000)
    {
        pollfd entry{m_fd, POLLOUT, 0};
        // The socket took nothing within the wait; 0 lets the caller try again.
        if (::poll(&entry, 1, waitMs) <= 0)
            return 0;
        // Without MSG_NOSIGNAL, writing to a connection the server has closed would raise SIGPIPE
        // and end the test program. The call may take less than the size given.
        const ssize_t sent = ::send(m_fd, data, size, MSG_NOSIGNAL);
        if (sent < 0)
            return errno == EAGAIN || errno == EINTR ? 0 : -1;
        return sent;
    }

    // Goes on from where the last write stopped, and a 0 just leads to another try. It gives up
    // only when the connection is closed, so it waits for as long as the server neither reads nor
    // closes.
    bool sendAll(const std::string &text)
    {
        for (std::size_t done = 0; done < text.size();) {
            const ssize_t sent = sendSome(text.data() + done, text.size() - done);
            if (sent < 0)
                return false;
            done += static_cast<std::size_t>(sent);
        }
        return true;
    }

    // Closes the sending side only, so the answer can still be read. It marks the end of a body
    // sent with neither a length nor chunks.
    void endOfRequest() { ::shutdown(m_fd, SHUT_WR); }

    // Reads one answer (head and sized body) within the wait.
    Answer readAnswer(int waitMs)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
        std::string text;
        std::size_t headEnd = std::string::npos;
        std::size_t length = 0;
        while (std::chrono::steady_clock::now() < until) {
            // Searches the whole text after each read, since the blank line may arrive split over
            // two. From then on headEnd is the index of the first byte of the body.
            if (headEnd == std::string::npos &&
                (headEnd = text.find("\r\n\r\n")) != std::string::npos) {
                headEnd += 4;
                // The name and its separator take 16 characters, after which the number starts.
                // Without the header, or with a match beyond the head, the length is 0 and the
                // head alone is enough.
                const auto at = text.find("Content-Length: ");
                length = at < headEnd ? std::stoul(text.substr(at + 16)) : 0;
            }
            // Stops once the answer is complete, since the server may keep the connection open: a
            // head of 120 bytes with a length of 45 is done at 165.
            if (headEnd != std::string::npos && text.size() >= headEnd + length)
                break;
            // Waits in slices of 50 ms, so that the time limit is looked at again even while
            // nothing arrives.
            if (!answerReady(50))
                continue;
            char buffer[16 * 1024];
            const ssize_t received = ::recv(m_fd, buffer, sizeof buffer, 0);
            if (received == 0 || (received < 0 && errno != EAGAIN && errno != EINTR))
                break;
            if (received > 0)
                text.append(buffer, static_cast<std::size_t>(received));
        }
        Answer answer;
        // No complete head within the wait leaves the status at 0. rfind() from position 0 tests
        // the beginning of the text only.
        if (text.rfind("HTTP/1.1 ", 0) != 0 || headEnd == std::string::npos)
            return answer;
        // "HTTP/1.1 " takes nine characters, so the three digits start at index 9.
        answer.status = std::stoi(text.substr(9, 3));
        boost::system::error_code error;
        // With an error code, a body that is not JSON leaves the message empty instead of
        // throwing.
        const auto body = boost::json::parse(text.substr(headEnd), error);
        if (!error && body.is_object())
            if (const auto *message = body.as_object().if_contains("message"))
                answer.message = std::string(message->as_string());
        return answer;
    }

private:
    int m_fd;
    bool m_connected = false;
};

// Closes the head with its blank line. SlowHeadClients writes its lines without this helper,
// because its heads must stay unfinished.
std::string head(const std::string &requestLine, const std::vector<std::string> &headers)
{
    std::string text = requestLine + "\r\nHost: 127.0.0.1\r\n";
    for (const std::string &header : headers)
        text += header + "\r\n";
    return text + "\r\n";
}

// Peak and present memory of a process, in kB.
qint64 memoryOf(qint64 pid, const char *field)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // A line such as "VmHWM:  5120 kB" loses the field name and the blanks, and its first word
    // gives 5120. A process that is gone, or an unknown field, gives 0.
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

// Clients that send a request's head a line at a time, one line every two seconds.
// The lines go from the first client's start, so that none is silent for long while
// the others connect: connecting many at once can take seconds on a busy machine (the
// listening socket's queue is short), and the server drops a client silent past its
// read timeout.
class SlowHeadClients
{
public:
    // The thread runs while the list of connections still grows, so m_mutex guards both.
    // wait_for() gives up the lock while it waits, and that is when new connections get in.
    SlowHeadClients(int port, int count)
    {
        m_dripper = std::thread([this] {
            std::unique_lock lock(m_mutex);
            for (int line = 0; !m_stop; ++line) {
                // True means stop, and ends the thread without waiting out the two seconds; false
                // means it is time for the next line.
                if (m_wake.wait_for(lock, std::chrono::seconds(2), [this] { return m_stop; }))
                    break;
                const std::string header = "X-Linha-" + std::to_string(line) + ": 1\r\n";
                // The wait of 0 passes over a connection that takes nothing now, so that one
                // client cannot hold up the rest while the lock is held.
                for (auto &connection : m_connections)
                    connection->sendSome(header.data(), header.size(), 0);
            }
        });
        for (int i = 0; i < count; ++i) {
            auto connection = std::make_unique<RawConnection>(port);
            // Sent before the connection joins the list, so no header line can go out ahead of the
            // request line. Connecting happens outside the lock, which keeps the earlier clients
            // supplied meanwhile.
            connection->sendAll("GET /api/orvex/dashboard/stores HTTP/1.1\r\nHost: 127.0.0.1\r\n");
            std::lock_guard lock(m_mutex);
            m_connections.push_back(std::move(connection));
        }
    }
    // The flag is set under the lock, so the thread cannot miss the wake-up between its check and
    // its wait. It must be joined before the members go, as destroying a running std::thread ends
    // the program.
    ~SlowHeadClients()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        m_dripper.join();
    }

    // Needs no lock: the list stops growing when the constructor returns. After that the thread
    // only writes to the sockets, while the test polls and reads them.
    const std::vector<std::unique_ptr<RawConnection>> &connections() const { return m_connections; }

private:
    std::vector<std::unique_ptr<RawConnection>> m_connections;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
    std::thread m_dripper;
};

// Tests on the shared server send their heads in one go, so a short time is enough for them.
constexpr int headTimeoutSeconds = 5;
// The head time of the server the slow clients hold: the slow clients are all to be
// connected, and the normal requests answered, within it, however busy the machine.
constexpr int slowHeadTimeoutSeconds = 20;

} // namespace

// The slots write requests by hand to the BI port and judge them by the status readAnswer() finds.
// As none carries a token, 401 is the good outcome: the request passed the checks on head, type
// and size and stopped only at the sign-in. The slots share one server, except
// slowHeadsStarveNoOne(), which starts its own with a longer head time.
class TestStandinHttpServer : public QObject
{
    Q_OBJECT

private:
    StandinProcess m_server;

private slots:
    void initTestCase()
    {
        QVERIFY2(m_server.start({QStringLiteral("--quiet"),
                                 QStringLiteral("--head-timeout"),
                                 QString::number(headTimeoutSeconds)}),
                 qPrintable(m_server.output()));
    }

    void cleanupTestCase() { QVERIFY(m_server.stop()); }

    // Only a declared length tells the size in the head. In the other two framings the server has
    // to count what arrives.
    void hugeUploadIsRefusedEarly_data()
    {
        QTest::addColumn<QString>("framing");
        QTest::newRow("chunked") << QStringLiteral("chunked");
        QTest::newRow("declared length") << QStringLiteral("length");
        QTest::newRow("up to the end of the connection") << QStringLiteral("end");
    }

    // A 500 MB upload without a token is answered 413 long before it is all sent, and
    // the stand-in keeps only a little of it in memory.
    void hugeUploadIsRefusedEarly()
    {
        QFETCH(QString, framing);
        constexpr std::size_t total = 500 * megabyte;
        std::vector<std::string> headers{"Content-Type: application/json"};
        if (framing == QStringLiteral("chunked"))
            headers.push_back("Transfer-Encoding: chunked");
        else if (framing == QStringLiteral("length"))
            headers.push_back("Content-Length: " + std::to_string(total));
        RawConnection connection(m_server.biPort());
        QVERIFY(connection.connected());
        // VmHWM is the peak and only ever rises, so the difference at the end is what the peak
        // grew by during this upload.
        const qint64 peakBefore = memoryOf(m_server.processId(), "VmHWM:");
        QVERIFY(connection.sendAll(head(std::string("POST ") + writeRoute + " HTTP/1.1", headers)));

        const std::string data(64 * 1024, ' ');
        // The size line of a chunk is hexadecimal: 10000 is 65 536, the 64 KB of data that follow.
        const std::string piece =
            framing == QStringLiteral("chunked") ? "10000\r\n" + data + "\r\n" : data;
        std::size_t sent = 0;
        // A write may stop in the middle of a piece; the offset makes the next one go on there,
        // which keeps the chunks intact. Only finished pieces count as sent, and without their
        // framing.
        std::size_t offset = 0;
        while (sent < total && !connection.answerReady()) {
            const ssize_t written =
                connection.sendSome(piece.data() + offset, piece.size() - offset);
            if (written < 0)
                break;
            offset += static_cast<std::size_t>(written);
            if (offset == piece.size()) {
                sent += data.size();
                offset = 0;
            }
        }
        // Reached when the server was silent through the whole upload; ending the request lets it
        // answer, and the check on the amount sent then fails.
        if (sent >= total)
            connection.endOfRequest();
        const Answer answer = connection.readAnswer(30000);
        QCOMPARE(answer.status, 413);
        QCOMPARE(answer.message, std::string("Requisicao muito grande. O limite e de 1 MB."));
        // Counts what the system took from the test, buffers included, and not what the server
        // read, so the bound lies well above 1 MB.
        QVERIFY2(sent < 64 * megabyte, qPrintable(QString::number(sent)));
        qInfo("%s: answered after %zu MB of 500 MB; peak memory of the stand-in %+lld MB",
              qPrintable(framing),
              sent / megabyte,
              (memoryOf(m_server.processId(), "VmHWM:") - peakBefore) / 1024);
    }

    // The limit itself is allowed: 1 048 576 bytes pass and 1 048 577 do not.
    void bodyLimitHoldsInEveryFraming_data()
    {
        QTest::addColumn<QString>("framing");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<int>("status"); // 401: read whole, then refused for want of a token
        for (const char *framing : {"chunked", "length", "end"}) {
            QTest::addRow("%s, at the limit", framing)
                << QString::fromLatin1(framing) << qint64(megabyte) << 401;
            QTest::addRow("%s, one byte past it", framing)
                << QString::fromLatin1(framing) << qint64(megabyte + 1) << 413;
        }
        // Small chunks: the framing is not counted as body.
        QTest::newRow("chunks of 1 KB, at the limit")
            << QStringLiteral("small chunks") << qint64(megabyte) << 401;
        QTest::newRow("chunks of 1 KB, past it")
            << QStringLiteral("small chunks") << qint64(megabyte + 1024) << 413;
    }

    void bodyLimitHoldsInEveryFraming()
    {
        QFETCH(QString, framing);
        QFETCH(qint64, size);
        QFETCH(int, status);
        const std::string body(std::size_t(size), ' ');
        std::vector<std::string> headers{"Content-Type: application/json"};
        std::string payload;
        // Matches both "chunked" and "small chunks", which differ only in the step.
        if (framing.contains(QStringLiteral("chunk"))) {
            headers.push_back("Transfer-Encoding: chunked");
            const std::size_t step = framing == QStringLiteral("chunked") ? 64 * 1024 : 1024;
            char size[16];
            for (std::size_t at = 0; at < body.size(); at += step) {
                // The last chunk may be shorter: one byte past the limit makes 16 chunks of 64 KB
                // and one of a single byte.
                const std::size_t length = std::min(step, body.size() - at);
                std::snprintf(size, sizeof size, "%zx\r\n", length);
                // A chunk of 1 KB is framed by "400\r\n" and "\r\n", 7 bytes. Over 1024 chunks
                // that is 7168 bytes, so the body at the limit takes more than 1 MB on the wire
                // and must still pass.
                payload += size + body.substr(at, length) + "\r\n";
            }
            // The empty chunk ends the body; without it the server would go on waiting.
            payload += "0\r\n\r\n";
        } else {
            if (framing == QStringLiteral("length"))
                headers.push_back("Content-Length: " + std::to_string(body.size()));
            payload = body;
        }
        RawConnection connection(m_server.biPort());
        QVERIFY(connection.sendAll(head(std::string("POST ") + writeRoute + " HTTP/1.1", headers)));
        // The result is left aside, because the server may refuse and close before all is written;
        // the status decides.
        connection.sendAll(payload);
        if (framing == QStringLiteral("end"))
            connection.endOfRequest();
        QCOMPARE(connection.readAnswer(30000).status, status);
    }

    void writesMustBeJson_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QStringList>("headers");
        QTest::addColumn<int>("status"); // 401: accepted, then refused for want of a token
        const QString route = QString::fromLatin1(writeRoute);
        QTest::newRow("plain text") << "POST" << QStringList{"Content-Type: text/plain"} << 415;
        QTest::newRow("form") << "POST"
                              << QStringList{"Content-Type: application/x-www-form-urlencoded"}
                              << 415;
        QTest::newRow("multipart")
            << "POST" << QStringList{"Content-Type: multipart/form-data; boundary=x"} << 415;
        // Begins like the right type, so comparing only the start of the value would let it
        // through.
        QTest::newRow("JSON look-alike")
            << "POST" << QStringList{"Content-Type: application/jsonp"} << 415;
        QTest::newRow("no type") << "POST" << QStringList{} << 415;
        QTest::newRow("JSON compressed")
            << "POST" << QStringList{"Content-Type: application/json", "Content-Encoding: gzip"}
            << 415;
        QTest::newRow("JSON") << "POST" << QStringList{"Content-Type: application/json"} << 401;
        // Other capitals and a parameter after the type must not matter.
        QTest::newRow("JSON with its charset")
            << "POST" << QStringList{"Content-Type: Application/JSON; charset=utf-8"} << 401;
        QTest::newRow("a read needs no type") << "GET" << QStringList{} << 401;
    }

    void writesMustBeJson()
    {
        QFETCH(QString, method);
        QFETCH(QStringList, headers);
        QFETCH(int, status);
        // The body is valid JSON in all the writes, so a 415 can only come from the headers.
        const std::string body = method == QStringLiteral("POST") ? "{}" : "";
        std::vector<std::string> lines;
        for (const QString &header : headers)
            lines.push_back(header.toStdString());
        if (!body.empty())
            lines.push_back("Content-Length: " + std::to_string(body.size()));
        const std::string path =
            method == QStringLiteral("GET") ? "/api/orvex/dashboard/stores" : writeRoute;
        RawConnection connection(m_server.biPort());
        QVERIFY(connection.sendAll(head(method.toStdString() + " " + path + " HTTP/1.1", lines) +
                                   body));
        const Answer answer = connection.readAnswer(30000);
        QCOMPARE(answer.status, status);
        // One pattern covers both refusals, the wrong type and the compressed body; either must go
        // on to say what to send and end with a full stop.
        if (status == 415)
            QVERIFY2(QString::fromStdString(answer.message)
                         .contains(QRegularExpression(
                             QStringLiteral("^(Tipo de conteudo|Corpo comprimido) nao suportado\\. "
                                            "Envie .*json.*\\.$"),
                             QRegularExpression::CaseInsensitiveOption)),
                     answer.message.c_str());
    }

    // Forty clients sending a head a line every two seconds keep no one else waiting,
    // and are cut off when the head's time is up.
    void slowHeadsStarveNoOne()
    {
        StandinProcess server;
        QVERIFY2(server.start({QStringLiteral("--quiet"),
                               QStringLiteral("--head-timeout"),
                               QString::number(slowHeadTimeoutSeconds)}),
                 qPrintable(server.output()));
        QElapsedTimer elapsed;
        elapsed.start();
        // Declared after the server and so destroyed before it, also when a check fails and leaves
        // the slot early.
        SlowHeadClients slow(server.biPort(), 40);
        for (const auto &connection : slow.connections())
            QVERIFY(connection->connected());
        const qint64 connecting = elapsed.elapsed();
        // Ten requests one after another, each on a new connection, while all forty slow ones are
        // open.
        for (int i = 0; i < 10; ++i) {
            RawConnection connection(server.biPort());
            QVERIFY(connection.sendAll(head("GET /api/orvex/dashboard/stores HTTP/1.1", {})));
            QCOMPARE(connection.readAnswer(slowHeadTimeoutSeconds * 1000).status, 401);
        }
        // Answered while the slow clients were still sending their heads.
        int unanswered = 0;
        for (const auto &connection : slow.connections())
            unanswered += connection->answerReady() ? 0 : 1;
        // A connection that was closed counts as answered too, so 40 means that none has been cut
        // off yet. The times in the message tell a slow machine from an early cut.
        QVERIFY2(unanswered == 40,
                 qPrintable(QStringLiteral("%1 of 40 answered after %2 ms (%3 ms connecting them)")
                                .arg(40 - unanswered)
                                .arg(elapsed.elapsed())
                                .arg(connecting)));

        for (const auto &connection : slow.connections()) {
            const Answer answer = connection->readAnswer((slowHeadTimeoutSeconds + 10) * 1000);
            // A line arrived every two seconds, so the 408 shows that the time counts for the head
            // as a whole and does not start again with each line.
            QCOMPARE(answer.status, 408);
            QCOMPARE(answer.message,
                     std::string("Tempo esgotado ao receber a requisicao. Tente novamente."));
        }
        QVERIFY(server.stop());
    }

    void headPastItsSizeIsRefused()
    {
        std::vector<std::string> headers;
        headers.reserve(100);
        // Each line is only about 1 KB, but a hundred of them make some 100 KB, so it is their sum
        // that goes past 64 KB.
        for (int i = 0; i < 100; ++i)
            headers.push_back("X-Enchimento-" + std::to_string(i) + ": " + std::string(1000, 'a'));
        RawConnection connection(m_server.biPort());
        // The server may close before the whole head is written, so only the answer is checked.
        connection.sendAll(head("GET /api/orvex/dashboard/stores HTTP/1.1", headers));
        const Answer answer = connection.readAnswer(30000);
        QCOMPARE(answer.status, 431);
        QCOMPARE(answer.message,
                 std::string("Cabecalho da requisicao muito grande. O limite e de 64 KB."));
    }
};

QTEST_GUILESS_MAIN(TestStandinHttpServer)
#include "tst_standin_http_server.moc"

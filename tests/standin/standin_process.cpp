#include "standin_process.h"

#include <QDate>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>

#include <httplib.h>

#include <stdexcept>

namespace {

// The label goes into the pattern unescaped, so callers escape its parentheses themselves. No
// match gives 0, which start() counts as a failure.
int portAfter(const QString &output, const QString &label)
{
    const QRegularExpression pattern(label +
                                     QStringLiteral(R"( ouvindo em http://127\.0\.0\.1:(\d+))"));
    const auto match = pattern.match(output);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

} // namespace

const boost::json::object &StandinProcess::Reply::object() const
{
    // Static because a reference is returned: a local empty object would be gone before the caller
    // could read it.
    static const boost::json::object empty;
    return json.is_object() ? json.get_object() : empty;
}

StandinProcess::~StandinProcess()
{
    // Members are destroyed after this body, so the process gets up to ten seconds to end before
    // its temporary directory is removed.
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        m_process.waitForFinished(10000);
    }
}

bool StandinProcess::start(const QStringList &extraArguments, const QString &databasePath)
{
    // Without a path, a new temporary directory replaces the one from any earlier start. With a
    // path, m_dir is left alone, which keeps the database alive when startAgain() passes the path
    // inside it.
    if (databasePath.isEmpty()) {
        m_dir = std::make_unique<QTemporaryDir>();
        m_databasePath = m_dir->filePath(QStringLiteral("standin.sqlite"));
        // ctest builds the demo database once per run; a copy saves each test the
        // generation. The stand-in still checks the copy's stamp (dataset, seed,
        // day) and rebuilds it when it does not match the arguments.
        const QString shared = qEnvironmentVariable("ORVEX_STANDIN_TEMPLATE_DB");
        if (!shared.isEmpty() && QFile::exists(shared))
            QFile::copy(shared, m_databasePath);
    } else {
        m_databasePath = databasePath;
    }
    QStringList arguments{QStringLiteral("--platform-port"),
                          QStringLiteral("0"),
                          QStringLiteral("--bi-port"),
                          QStringLiteral("0"),
                          QStringLiteral("--db"),
                          orvex::test::hostPath(m_databasePath),
                          QStringLiteral("--fixed-2fa-code"),
                          QString::fromLatin1(fixedCode),
                          // The same figures on whatever day and at whatever hour the
                          // tests run.
                          QStringLiteral("--today"),
                          pinnedToday().toString(Qt::ISODate),
                          QStringLiteral("--time-of-day"),
                          pinnedTimeOfDay().toString(QStringLiteral("HH:mm"))};
    arguments += extraArguments;
    m_output.clear();
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.start(QStringLiteral(ORVEX_STANDIN_BINARY), arguments);
    QDeadlineTimer deadline(90000);
    while (!m_output.contains(QStringLiteral("Pronto.")) && !deadline.hasExpired()) {
        // Half a second of silence is no failure while the process runs; only silence from an
        // ended process leaves the loop early. Output is accumulated because the ready word may
        // arrive split over two reads.
        if (!m_process.waitForReadyRead(500) && m_process.state() == QProcess::NotRunning)
            break;
        m_output += QString::fromUtf8(m_process.readAll());
    }
    m_platformPort = portAfter(m_output, QStringLiteral(R"(\(Quova\))"));
    m_biPort = portAfter(m_output, QStringLiteral(R"(\(FieldRelay\))"));
    // After a timeout the process may still be running; the destructor ends it.
    return m_output.contains(QStringLiteral("Pronto.")) && m_platformPort > 0 && m_biPort > 0;
}

bool StandinProcess::stop()
{
    QElapsedTimer clock;
    clock.start();
    m_process.terminate();
    const bool finished = m_process.waitForFinished(60000);
    m_output += QString::fromUtf8(m_process.readAll());
    m_output += QStringLiteral("\n[stop: %1 ms, finished %2, status %3, code %4]\n")
                    .arg(clock.elapsed())
                    .arg(finished)
                    .arg(int(m_process.exitStatus()))
                    .arg(m_process.exitCode());
    // Exit status and code mean something only once the process has ended, so finished is tested
    // first. It is also false when the process had already ended before stop() was called.
    return finished && m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
}

// Call stop() first: QProcess does not start while it is still running. The ports are copied
// because start() overwrites both members with what the new process reports, and the copies are
// then compared with those.
bool StandinProcess::startAgain(const QStringList &extraArguments)
{
    const int platformPort = m_platformPort;
    const int biPort = m_biPort;
    // The options given last win over start()'s free ports.
    const QStringList samePorts{QStringLiteral("--platform-port"),
                                QString::number(platformPort),
                                QStringLiteral("--bi-port"),
                                QString::number(biPort)};
    return start(extraArguments + samePorts, m_databasePath) && m_platformPort == platformPort &&
           m_biPort == biPort;
}

int StandinProcess::exitCode()
{
    // Waits for the process to end by itself and does not ask it to. A timeout and a crash both
    // give -1.
    if (m_process.state() != QProcess::NotRunning && !m_process.waitForFinished(30000))
        return -1;
    m_output += QString::fromUtf8(m_process.readAll());
    return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
}

StandinProcess::Reply StandinProcess::send(int port,
                                           const std::string &method,
                                           const std::string &path,
                                           const std::string &body,
                                           const std::string &token,
                                           const Query &query,
                                           const std::map<std::string, std::string> &headers)
{
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(60, 0);
    // A test that names its own encoding gets the body as it was sent, still compressed.
    client.set_decompress(!headers.count("Accept-Encoding"));
    httplib::Headers sent{{"Accept", "application/json"}};
    if (!token.empty())
        sent.emplace("Authorization", "Bearer " + token);
    for (const auto &[key, value] : headers)
        sent.emplace(key, value);
    httplib::Params params(query.begin(), query.end());
    // Any method other than GET is sent as POST, and then the query is not used.
    const auto result = method == "GET" ? client.Get(path, params, sent)
                                        : client.Post(path, sent, body, "application/json");
    Reply reply;
    m_output += QString::fromUtf8(m_process.readAll());
    if (!result)
        return reply;
    reply.status = result->status;
    reply.body = result->body;
    for (const auto &[key, value] : result->headers)
        reply.headers[key] = value;
    boost::system::error_code error;
    // The error code overload does not throw, so a body that is not JSON leaves json null and
    // object() empty, while body keeps the text.
    reply.json = boost::json::parse(result->body, error);
    if (error)
        reply.json = nullptr;
    return reply;
}

StandinProcess::Reply
StandinProcess::platformGet(const std::string &path, const std::string &token, const Query &query)
{
    return send(m_platformPort, "GET", path, {}, token, query, {});
}

StandinProcess::Reply StandinProcess::platformPost(const std::string &path,
                                                   const std::string &body,
                                                   const std::string &token)
{
    return send(m_platformPort, "POST", path, body, token, {}, {});
}

StandinProcess::Reply StandinProcess::biGet(const std::string &path,
                                            const std::string &token,
                                            const Query &query,
                                            const std::map<std::string, std::string> &headers)
{
    // The path is joined to the prefix as it is, so it starts without a slash.
    return send(m_biPort, "GET", "/api/orvex/dashboard/" + path, {}, token, query, headers);
}

StandinProcess::Reply
StandinProcess::biPost(const std::string &path, const std::string &body, const std::string &token)
{
    return send(m_biPort, "POST", "/api/orvex/dashboard/" + path, body, token, {}, {});
}

std::string StandinProcess::passwordOf(const std::string &email)
{
    QFile file(QStringLiteral(ORVEX_STANDIN_SEED_USERS));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("seed users file missing");
    const auto seed = boost::json::parse(file.readAll().toStdString());
    for (const auto &user : seed.at("users").as_array())
        if (user.at("email").as_string() == email)
            return std::string(user.at("password").as_string());
    throw std::runtime_error("unknown seed user " + email);
}

std::string StandinProcess::login(const std::string &email)
{
    boost::json::object body{{"email", email}, {"password", passwordOf(email)}};
    Reply reply = platformPost("/api/erp/auth/login", boost::json::serialize(body));
    if (reply.status != 200)
        return {};
    const auto &data = reply.object().at("data").as_object();
    if (const auto *challenge = data.if_contains("twoFactor")) {
        // Copied into a string because assigning the next reply frees the JSON that data and
        // challenge point into.
        const std::string id(challenge->at("challengeId").as_string());
        reply = platformPost("/api/erp/auth/2fa/challenges/" + id + "/verify",
                             std::string("{\"code\":\"") + fixedCode + "\"}");
        if (reply.status != 200)
            return {};
        return std::string(reply.object().at("data").at("accessToken").as_string());
    }
    return std::string(data.at("accessToken").as_string());
}

QDate pinnedToday()
{
    static const QDate today = QDate::fromString(QStringLiteral(ORVEX_TEST_TODAY), Qt::ISODate);
    if (!today.isValid())
        qFatal("The tests' day %s is not a date", ORVEX_TEST_TODAY);
    return today;
}

QTime pinnedTimeOfDay()
{
    static const QTime time =
        QTime::fromString(QStringLiteral(ORVEX_STANDIN_TIME_OF_DAY), QStringLiteral("HH:mm"));
    return time;
}

QDateTime pinnedNow()
{
    return QDateTime(pinnedToday(), pinnedTimeOfDay());
}

bool isClosedDay(const QDate &day)
{
    return (day.month() == 12 && day.day() == 25) || (day.month() == 1 && day.day() == 1);
}

// False only when today is 1 January: in other months the first day is open, and from 2 January on
// the loop reaches an open day.
bool monthSoldSoFar()
{
    const QDate today = pinnedToday();
    for (QDate day(today.year(), today.month(), 1); day <= today; day = day.addDays(1))
        if (!isClosedDay(day))
            return true;
    return false;
}

// Today counts if it is open. Otherwise 25 December gives 24 December and 1 January gives 31
// December of the year before.
QDate lastDayThatSold()
{
    QDate day = pinnedToday();
    while (isClosedDay(day))
        day = day.addDays(-1);
    return day;
}

std::string daysAgo(int days)
{
    return pinnedToday().addDays(-days).toString(Qt::ISODate).toStdString();
}

// Walks object keys separated by dots: "data.total.value" makes three lookups. at() throws when a
// key is missing or a level is not an object, so arrays cannot be indexed. The result points into
// root, which must outlive it.
const boost::json::value &valueAt(const boost::json::value &root, const std::string &path)
{
    const boost::json::value *current = &root;
    std::size_t from = 0;
    while (from <= path.size()) {
        const auto dot = path.find('.', from);
        const std::string key =
            path.substr(from, dot == std::string::npos ? std::string::npos : dot - from);
        current = &current->at(key);
        if (dot == std::string::npos)
            break;
        from = dot + 1;
    }
    return *current;
}

// Integers are converted as well, so 12 reads as 12.0; a value that is not a number throws.
double numberAt(const boost::json::value &root, const std::string &path)
{
    return valueAt(root, path).to_number<double>();
}

#pragma once

#include "support/host_process.h"

#include <QDate>
#include <QDateTime>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTime>

#include <boost/json.hpp>

#include <map>
#include <memory>
#include <string>

// Runs the real orvex_standin on free ports with a database in a temporary folder and
// offers a small HTTP client for the tests.
class StandinProcess
{
public:
    struct Reply
    {
        int status = 0; // 0: no answer
        boost::json::value json;
        std::map<std::string, std::string> headers;
        std::string body;
        const boost::json::object &object() const;
    };
    using Query = std::multimap<std::string, std::string>;

    StandinProcess() = default;
    ~StandinProcess();

    // Starts the server (databasePath empty: a fresh file in a temporary folder) and waits
    // until it is ready; false with the console output in lastOutput() otherwise.
    bool start(const QStringList &extraArguments = {}, const QString &databasePath = {});
    // Stops with SIGTERM; true when the process ended cleanly with status 0.
    bool stop();
    // After stop(): starts the server again on the same ports and database, as a
    // service restarted behind its clients; false as start() gives, or when a port
    // could not be had again.
    bool startAgain(const QStringList &extraArguments = {});

    QString databasePath() const { return m_databasePath; }
    int platformPort() const { return m_platformPort; }
    int biPort() const { return m_biPort; }
    QString output() const { return m_output; }
    qint64 processId() const { return m_process.processId(); }
    // Waits for a process that stopped by itself; its exit code, or -1 while it runs.
    int exitCode();

    Reply
    platformGet(const std::string &path, const std::string &token = {}, const Query &query = {});
    Reply
    platformPost(const std::string &path, const std::string &body, const std::string &token = {});
    Reply biGet(const std::string &path,
                const std::string &token,
                const Query &query,
                const std::map<std::string, std::string> &headers = {});
    Reply biPost(const std::string &path, const std::string &body, const std::string &token);

    // Signs in (answering the two-factor challenge with the fixed test code when asked).
    std::string login(const std::string &email);
    static std::string passwordOf(const std::string &email);

    static constexpr const char *fixedCode = "246810";

private:
    Reply send(int port,
               const std::string &method,
               const std::string &path,
               const std::string &body,
               const std::string &token,
               const Query &query,
               const std::map<std::string, std::string> &headers);

    std::unique_ptr<QTemporaryDir> m_dir;
    orvex::test::HostProcess m_process;
    QString m_databasePath;
    QString m_output;
    int m_platformPort = 0;
    int m_biPort = 0;
};

// The day and the time of day the tests run as, whatever the clock says: every stand-in
// they start gets them as --today and --time-of-day, and the client's clock starts there.
QDate pinnedToday();
QTime pinnedTimeOfDay();
QDateTime pinnedNow();

// The sample chain's stores close on 25 December and 1 January: nothing is sold then.
bool isClosedDay(const QDate &day);
// Whether the month of the pinned today has sold anything up to today.
bool monthSoldSoFar();
// The pinned today, or the day before it when today is a closed day.
QDate lastDayThatSold();

// Period helpers: yyyy-MM-dd of the pinned today minus the given days.
std::string daysAgo(int days);

// Number at a path of keys ("resumo.periodSales.salesTotal").
double numberAt(const boost::json::value &root, const std::string &path);
const boost::json::value &valueAt(const boost::json::value &root, const std::string &path);

// Sign-ins across a restart of the stand-in: kept in its database with --keep-sessions,
// ended with the process without it.

#include "standin_process.h"

#include <QtTest>

using Reply = StandinProcess::Reply;

namespace {

struct SignIn
{
    std::string accessToken;
    std::string refreshToken;
};

// Signs in through the platform API and copies both tokens out of the answer's data object. Any
// status but 200 gives two empty strings instead of an error, so the caller has to check them
// before use.
SignIn signIn(StandinProcess &server, const std::string &email)
{
    const auto body = boost::json::serialize(
        boost::json::object{{"email", email}, {"password", StandinProcess::passwordOf(email)}});
    const Reply reply = server.platformPost("/api/erp/auth/login", body);
    if (reply.status != 200)
        return {};
    const auto &data = reply.object().at("data").as_object();
    return {std::string(data.at("accessToken").as_string()),
            std::string(data.at("refreshToken").as_string())};
}

int refreshStatus(StandinProcess &server, const std::string &refreshToken)
{
    return server
        .platformPost("/api/auth/refresh",
                      boost::json::serialize(boost::json::object{{"refreshToken", refreshToken}}))
        .status;
}

int storesStatus(StandinProcess &server, const std::string &token)
{
    return server
        .biGet("stores", token, {{"tenantId", "tn-bompreco-7f3a9c"}, {"companyGroupId", "101"}})
        .status;
}

} // namespace

class TestStandinSessions : public QObject
{
    Q_OBJECT

private slots:
    void restartKeepsSignInsOnlyWhenAsked_data();
    void restartKeepsSignInsOnlyWhenAsked();
};

void TestStandinSessions::restartKeepsSignInsOnlyWhenAsked_data()
{
    QTest::addColumn<bool>("keep");
    QTest::addColumn<int>("afterRestart");
    QTest::newRow("kept") << true << 200;
    QTest::newRow("not kept") << false << 401;
}

void TestStandinSessions::restartKeepsSignInsOnlyWhenAsked()
{
    QFETCH(bool, keep);
    QFETCH(int, afterRestart);
    const QStringList options =
        keep ? QStringList{QStringLiteral("--quiet"), QStringLiteral("--keep-sessions")}
             : QStringList{QStringLiteral("--quiet")};
    StandinProcess server;
    QVERIFY2(server.start(options), qPrintable(server.output()));
    const SignIn manager = signIn(server, "gerente@bompreco.example");
    // A second sign-in of the same user: its refresh token is spent before the restart, while the
    // one of manager stays unspent until the end.
    const SignIn used = signIn(server, "gerente@bompreco.example");
    QVERIFY(!manager.accessToken.empty() && !used.refreshToken.empty());
    const int valid = storesStatus(server, manager.accessToken);
    QVERIFY2(valid == 200, qPrintable(QString::number(valid)));
    // Spending the token here is what makes the 401 after the restart hold in both rows: with kept
    // sessions the token is known but used up, without them it is gone.
    QCOMPARE(refreshStatus(server, used.refreshToken), 200);

    QVERIFY(server.stop());
    QVERIFY2(server.startAgain(options), qPrintable(server.output()));
    QCOMPARE(storesStatus(server, manager.accessToken), afterRestart);
    // A refresh token is good for one use, restart or not.
    QCOMPARE(refreshStatus(server, used.refreshToken), 401);
    // First use of this token, so the answer depends on the restart alone: 200 in the row "kept",
    // 401 in "not kept".
    QCOMPARE(refreshStatus(server, manager.refreshToken), afterRestart);
    // A made-up token is refused in both rows, which shows that the 200 of the row "kept" comes
    // from a remembered sign-in.
    QCOMPARE(storesStatus(server, "not-a-token"), 401);
    QVERIFY(server.stop());
}

QTEST_MAIN(TestStandinSessions)
#include "tst_standin_sessions.moc"

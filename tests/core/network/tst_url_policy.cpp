#include "core/network/url_policy.h"

#include <QTest>

using namespace orvex;

Q_DECLARE_METATYPE(orvex::UrlProblem)

class TestUrlPolicy : public QObject
{
    Q_OBJECT
private slots:
    void credentialUrl_data();
    void credentialUrl();
    void baseUrl_data();
    void baseUrl();
};

void TestUrlPolicy::credentialUrl_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<UrlProblem>("problem");

    QTest::newRow("https to any host") << "https://plataforma.quova.example" << UrlProblem::none;
    QTest::newRow("https to a LAN address") << "https://10.0.0.5:8443/api" << UrlProblem::none;
    QTest::newRow("http to 127.0.0.1") << "http://127.0.0.1:18080" << UrlProblem::none;
    QTest::newRow("http to another 127/8 address") << "http://127.10.20.30" << UrlProblem::none;
    QTest::newRow("http to ::1") << "http://[::1]:18081" << UrlProblem::none;
    QTest::newRow("http to localhost in capitals") << "HTTP://LocalHost:1" << UrlProblem::none;
    QTest::newRow("http to a LAN address") << "http://192.168.1.20:8080" << UrlProblem::clearText;
    QTest::newRow("http to a named host") << "http://bi.grupo.example" << UrlProblem::clearText;
    QTest::newRow("http to a name that starts like loopback")
        << "http://127.0.0.1.nip.example" << UrlProblem::clearText;
    QTest::newRow("http to localhost as a subdomain")
        << "http://localhost.evil.example" << UrlProblem::clearText;
    QTest::newRow("http to 0.0.0.0") << "http://0.0.0.0:18080" << UrlProblem::clearText;
    QTest::newRow("user and password")
        << "https://ana:s3nha@bi.grupo.example" << UrlProblem::userInfo;
    QTest::newRow("user only") << "https://ana@bi.grupo.example" << UrlProblem::userInfo;
    QTest::newRow("user info on loopback") << "http://a:b@127.0.0.1:1" << UrlProblem::userInfo;
    QTest::newRow("ftp") << "ftp://arquivos.example" << UrlProblem::scheme;
    QTest::newRow("file") << "file:///etc/passwd" << UrlProblem::invalid;
    QTest::newRow("javascript") << "javascript:alert(1)" << UrlProblem::invalid;
    QTest::newRow("no scheme") << "bi.grupo.example" << UrlProblem::invalid;
    QTest::newRow("empty") << "" << UrlProblem::invalid;
    QTest::newRow("blanks in the host") << "https://exa mple.com" << UrlProblem::invalid;
}

void TestUrlPolicy::credentialUrl()
{
    QFETCH(QString, url);
    QFETCH(UrlProblem, problem);
    QCOMPARE(credentialUrlProblem(url), problem);
}

void TestUrlPolicy::baseUrl_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<UrlProblem>("problem");
    QTest::newRow("path only") << "https://bi.grupo.example/api/v2" << UrlProblem::none;
    QTest::newRow("query") << "https://bi.grupo.example/?tenant=1" << UrlProblem::queryOrFragment;
    QTest::newRow("empty query") << "https://bi.grupo.example/?" << UrlProblem::queryOrFragment;
    QTest::newRow("fragment") << "https://bi.grupo.example/#top" << UrlProblem::queryOrFragment;
    QTest::newRow("query on clear text")
        << "http://bi.grupo.example/?a" << UrlProblem::queryOrFragment;
    QTest::newRow("user info first") << "https://a@bi.grupo.example/?a" << UrlProblem::userInfo;
    QTest::newRow("clear text to a LAN host") << "http://10.0.0.1" << UrlProblem::clearText;
}

void TestUrlPolicy::baseUrl()
{
    QFETCH(QString, url);
    QFETCH(UrlProblem, problem);
    QCOMPARE(baseUrlProblem(url), problem);
}

QTEST_GUILESS_MAIN(TestUrlPolicy)
#include "tst_url_policy.moc"

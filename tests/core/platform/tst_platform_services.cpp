#include "core/platform/app_info.h"
#include "core/platform/clock.h"
#include "core/platform/url_opener.h"

#include <orvex/build_config.h>

#include <QTest>

using namespace orvex;

class TestPlatformServices : public QObject
{
    Q_OBJECT
private slots:
    void onlyWebAddressesAreOpened_data();
    void onlyWebAddressesAreOpened();
    void appInfoComesFromTheBuild();
    void manualClockMovesOnlyWhenTold();
};

void TestPlatformServices::onlyWebAddressesAreOpened_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("opened");
    QTest::newRow("https") << "https://downloads.quova.example/orvex.msi" << true;
    QTest::newRow("http upper case") << "HTTP://downloads.quova.example/x" << true;
    QTest::newRow("file") << "file:///C:/Windows/System32/calc.exe" << false;
    QTest::newRow("custom handler") << "ms-settings:privacy" << false;
    QTest::newRow("javascript") << "javascript:alert(1)" << false;
    QTest::newRow("no host") << "https://" << false;
    QTest::newRow("relative") << "/downloads/orvex.msi" << false;
    QTest::newRow("empty") << "" << false;
}

void TestPlatformServices::onlyWebAddressesAreOpened()
{
    QFETCH(QString, address);
    QFETCH(bool, opened);
    QCOMPARE(UrlOpener::isWebAddress(QUrl(address)), opened);
    if (!opened) {
        DesktopUrlOpener opener;
        QVERIFY(!opener.open(QUrl(address)));
    }
}

void TestPlatformServices::appInfoComesFromTheBuild()
{
    const AppInfo info = AppInfo::current();
    QCOMPARE(info.version, QString::fromLatin1(build::kVersion));
    QCOMPARE(info.buildNumber, QString::fromLatin1(build::kBuildNumber));
    QVERIFY(info.version.count(QLatin1Char('.')) == 2);
}

void TestPlatformServices::manualClockMovesOnlyWhenTold()
{
    ManualClock clock(QDateTime(QDate(2026, 12, 15), QTime(23, 59, 30)));
    QCOMPARE(clock.today(), QDate(2026, 12, 15));
    clock.advance(60);
    QCOMPARE(clock.today(), QDate(2026, 12, 16));
    QVERIFY(Clock::system().now().isValid());
}

QTEST_GUILESS_MAIN(TestPlatformServices)
#include "tst_platform_services.moc"

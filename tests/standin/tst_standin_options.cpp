// The stand-in's command line: a day it cannot serve is refused before anything starts.

#include "standin_process.h"

#include <QtTest>

class TestStandinOptions : public QObject
{
    Q_OBJECT

private slots:
    // Mixes impossible dates, wrong notations and real dates outside the accepted years, so a
    // check of only the pattern or only the calendar would let some rows through.
    void refusesTodayThatIsNoDate_data()
    {
        QTest::addColumn<QString>("today");
        // 2027 is not divisible by 4, so its February ends on the 28th.
        QTest::newRow("29 February of a common year") << QStringLiteral("2027-02-29");
        QTest::newRow("31 April") << QStringLiteral("2026-04-31");
        QTest::newRow("month 13") << QStringLiteral("2026-13-01");
        QTest::newRow("day 0") << QStringLiteral("2026-03-00");
        QTest::newRow("Brazilian notation") << QStringLiteral("18/03/2026");
        QTest::newRow("no leading zeros") << QStringLiteral("2026-3-18");
        // Begins with a valid date, so the whole text has to be checked, not just its first ten
        // characters.
        QTest::newRow("time attached") << QStringLiteral("2026-03-18T10:00");
        QTest::newRow("before the sample chain's years") << QStringLiteral("1999-12-31");
        QTest::newRow("after them") << QStringLiteral("2100-01-01");
        QTest::newRow("empty") << QString();
    }

    void refusesTodayThatIsNoDate()
    {
        QFETCH(QString, today);
        StandinProcess standin;
        QVERIFY(!standin.start({QStringLiteral("--today"), today}));
        // The message repeats the value as typed, for example "--today: 2026-04-31. Use
        // AAAA-MM-DD".
        QVERIFY2(standin.output().contains(
                     QStringLiteral("Data invalida para --today: %1. Use AAAA-MM-DD").arg(today)),
                 qPrintable(standin.output()));
        // Without this, a refusal that came only after preparation had begun would pass too.
        QVERIFY2(!standin.output().contains(QStringLiteral("Preparando")),
                 qPrintable(standin.output()));
    }

    void usageListsToday()
    {
        StandinProcess standin;
        // Asking for help also counts as not started, so the usage text is read from the captured
        // output.
        QVERIFY(!standin.start({QStringLiteral("--help")}));
        QVERIFY2(standin.output().contains(QStringLiteral("--today AAAA-MM-DD")),
                 qPrintable(standin.output()));
    }
};

QTEST_GUILESS_MAIN(TestStandinOptions)
#include "tst_standin_options.moc"

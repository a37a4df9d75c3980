/*
 * Checks the host's rules that need neither a window nor an application: scaling a placement by
 * DPI, turning UTF-16 arguments into UTF-8 and choosing the title bar's shade from a theme value.
 * Each test takes a row from its _data partner, calls one function and compares the result, with
 * no state carried between rows.
 */
#include "host_rules.h"

#include <QTest>

#include <string>
#include <vector>

using namespace orvex::host;

namespace {

QByteArrayList printable(const std::vector<std::string> &arguments)
{
    QByteArrayList list;
    for (const std::string &argument : arguments)
        list.append(QByteArray::fromStdString(argument));
    return list;
}

} // namespace

class TestHostRules : public QObject
{
    Q_OBJECT
private slots:
    void placementFollowsTheMonitorDpi_data();
    void placementFollowsTheMonitorDpi();
    void argumentsAreUtf8WithoutTheProgram_data();
    void argumentsAreUtf8WithoutTheProgram();
    void titleBarShadeFromTheAppTheme_data();
    void titleBarShadeFromTheAppTheme();
};

void TestHostRules::placementFollowsTheMonitorDpi_data()
{
    QTest::addColumn<unsigned>("dpi");
    QTest::addColumn<QRect>("expected");
    QTest::newRow("96 dpi, 100 %") << 96u << QRect(10, 10, 1280, 720);
    QTest::newRow("120 dpi, 125 %: 12.5 truncated") << 120u << QRect(12, 12, 1600, 900);
    QTest::newRow("144 dpi, 150 %") << 144u << QRect(15, 15, 1920, 1080);
    QTest::newRow("168 dpi, 175 %: 17.5 truncated") << 168u << QRect(17, 17, 2240, 1260);
    QTest::newRow("192 dpi, 200 %") << 192u << QRect(20, 20, 2560, 1440);
    // 10 x 97 / 96 is 10.1, 1280 gives 1293.3 and 720 gives 727.5. The height tells truncation
    // from rounding, which would make it 728.
    QTest::newRow("97 dpi: every value truncated") << 97u << QRect(10, 10, 1293, 727);
}

void TestHostRules::placementFollowsTheMonitorDpi()
{
    QFETCH(unsigned, dpi);
    QFETCH(QRect, expected);
    const WindowPlacement placement = scaledPlacement(10, 10, 1280, 720, dpi);
    QCOMPARE(QRect(placement.x, placement.y, placement.width, placement.height), expected);
}

void TestHostRules::argumentsAreUtf8WithoutTheProgram_data()
{
    QTest::addColumn<std::vector<std::u16string>>("commandLine");
    QTest::addColumn<QByteArrayList>("expected");
    const std::u16string program = u"C:\\Program Files\\Orvex BI\\orvex_bi.exe";
    // There is no program to leave out here, so the function must not step past the first entry
    // without looking.
    QTest::newRow("no command line") << std::vector<std::u16string>{} << QByteArrayList{};
    QTest::newRow("program only") << std::vector<std::u16string>{program} << QByteArrayList{};
    QTest::newRow("ascii") << std::vector<std::u16string>{program, u"--x", u"a b"}
                           << QByteArrayList{"--x", "a b"};
    // The expected literal is split before "car" because c and a are hex digits and would be read
    // as part of \xba.
    QTest::newRow("accented Portuguese")
        << std::vector<std::u16string>{program, u"S\u00e3o Jos\u00e9 a\u00e7\u00facar"}
        << QByteArrayList{QByteArray("S\xc3\xa3o Jos\xc3\xa9 a\xc3\xa7\xc3\xba"
                                     "car")};
    QTest::newRow("outside the basic plane: a surrogate pair")
        << std::vector<std::u16string>{program, u"\U0001F4C8", u"\u65e5\u672c"}
        << QByteArrayList{QByteArray("\xf0\x9f\x93\x88"), QByteArray("\xe6\x97\xa5\xe6\x9c\xac")};
    // D83D opens a pair that nothing completes. The string is built unit by unit because a literal
    // cannot name a surrogate. The a before it is lost too, while the argument keeps its place in
    // the list.
    QTest::newRow("lone high surrogate becomes empty, the others stay")
        << std::vector<std::u16string>{program, u"ok", std::u16string{u'a', char16_t(0xD83D)}, u"z"}
        << QByteArrayList{"ok", "", "z"};
    QTest::newRow("lone low surrogate becomes empty")
        << std::vector<std::u16string>{program, std::u16string{char16_t(0xDC88), u'b'}}
        << QByteArrayList{""};
    QTest::newRow("empty argument stays")
        << std::vector<std::u16string>{program, u""} << QByteArrayList{""};
}

void TestHostRules::argumentsAreUtf8WithoutTheProgram()
{
    QFETCH(std::vector<std::u16string>, commandLine);
    QFETCH(QByteArrayList, expected);
    // The views point into commandLine, which has to stay unchanged until the call below has
    // returned.
    const std::vector<std::u16string_view> views(commandLine.begin(), commandLine.end());
    QCOMPARE(printable(entrypointArguments(views)), expected);
}

void TestHostRules::titleBarShadeFromTheAppTheme_data()
{
    QTest::addColumn<std::optional<unsigned long>>("appsUseLightTheme");
    QTest::addColumn<std::optional<bool>>("dark");
    QTest::newRow("light apps") << std::optional<unsigned long>(1) << std::optional<bool>(false);
    QTest::newRow("dark apps") << std::optional<unsigned long>(0) << std::optional<bool>(true);
    // Only 0 means dark; a rule that took only 1 as light would fail on this row.
    QTest::newRow("any other value is light")
        << std::optional<unsigned long>(2) << std::optional<bool>(false);
    // No value is kept apart from light, so the caller can tell that it should not touch the title
    // bar.
    QTest::newRow("unreadable: left alone")
        << std::optional<unsigned long>() << std::optional<bool>();
}

void TestHostRules::titleBarShadeFromTheAppTheme()
{
    QFETCH(std::optional<unsigned long>, appsUseLightTheme);
    QFETCH(std::optional<bool>, dark);
    QCOMPARE(darkTitleBar(appsUseLightTheme), dark);
}

QTEST_APPLESS_MAIN(TestHostRules)
#include "tst_host_rules.moc"

#include "core/theme/app_theme.h"

#include <QFontDatabase>
#include <QTest>

using namespace orvex;

class TestAppTheme : public QObject
{
    Q_OBJECT
private slots:
    void themeInputs_data();
    void themeInputs();
    void fontsAreEmbedded();
};

void TestAppTheme::themeInputs_data()
{
    QTest::addColumn<AppTheme>("theme");
    QTest::addColumn<QRgb>("background");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QRgb>("muted");
    QTest::addColumn<QRgb>("surface");
    QTest::addColumn<QRgb>("text");
    QTest::newRow("light") << AppTheme::light() << QRgb(0xFFF8FAFC) << false << QRgb(0xFF64748B)
                           << QRgb(0xFFFFFFFF) << QRgb(0xFF111827);
    QTest::newRow("dark") << AppTheme::dark() << QRgb(0xFF0F172A) << true << QRgb(0xFFD1D5DB)
                          << QRgb(0xFF1E293B) << QRgb(0xFFF9FAFB);
}

void TestAppTheme::themeInputs()
{
    QFETCH(AppTheme, theme);
    QFETCH(QRgb, background);
    QFETCH(bool, dark);
    QFETCH(QRgb, muted);
    QFETCH(QRgb, surface);
    QFETCH(QRgb, text);
    QCOMPARE(theme.background.rgba(), background);
    QCOMPARE(theme.isDark, dark);
    const QPalette palette = theme.palette();
    QCOMPARE(palette.color(QPalette::Window).rgba(), background);
    QCOMPARE(palette.color(QPalette::Base).rgba(), surface);
    QCOMPARE(palette.color(QPalette::Text).rgba(), text);
    QCOMPARE(palette.color(QPalette::PlaceholderText).rgba(), muted);
    QCOMPARE(palette.color(QPalette::Highlight).rgba(), QRgb(0xFF007D83));
    QVERIFY(theme.styleSheet().contains(QLatin1String("#007D83")));
}

void TestAppTheme::fontsAreEmbedded()
{
    AppTheme::installFonts();
    const QStringList families = QFontDatabase::families();
    QVERIFY(families.contains(QStringLiteral("Roboto")));
    QVERIFY(families.contains(QStringLiteral("Material Icons")));
}

QTEST_MAIN(TestAppTheme)
#include "tst_app_theme.moc"

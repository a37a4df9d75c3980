#include "core/theme/app_theme.h"
#include "core/ui/material_icon.h"

#include <QFontDatabase>
#include <QRegularExpression>
#include <QTest>

using namespace orvex;

class TestAppTheme : public QObject
{
    Q_OBJECT
private slots:
    void themeInputs_data();
    void themeInputs();
    void fontsAreEmbedded();
    void cssColors_data();
    void cssColors();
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
    const QString sheet = theme.styleSheet();
    QVERIFY(sheet.contains(QLatin1String("#007d83")));
    // Every colour placeholder is filled in.
    QVERIFY(!sheet.contains(QRegularExpression(QStringLiteral("\\{[a-zA-Z0-9]+\\}"))));
}

void TestAppTheme::cssColors_data()
{
    QTest::addColumn<QRgb>("color");
    QTest::addColumn<double>("opacity");
    QTest::addColumn<QString>("css");
    QTest::newRow("opaque") << QRgb(0xFF007D83) << 1.0 << "#007d83";
    QTest::newRow("tint") << QRgb(0xFF007D83) << 0.15 << "rgba(0, 125, 131, 0.15)";
    QTest::newRow("half of a half") << QRgb(0x80FFFFFF) << 0.5 << "rgba(255, 255, 255, 0.251)";
}

void TestAppTheme::cssColors()
{
    QFETCH(QRgb, color);
    QFETCH(double, opacity);
    QFETCH(QString, css);
    QCOMPARE(cssColor(color, opacity), css);
}

void TestAppTheme::fontsAreEmbedded()
{
    AppTheme::installFonts();
    const QStringList families = QFontDatabase::families();
    QVERIFY(families.contains(QStringLiteral("Roboto")));
    QVERIFY(families.contains(iconFontFamily()));
}

QTEST_MAIN(TestAppTheme)
#include "tst_app_theme.moc"

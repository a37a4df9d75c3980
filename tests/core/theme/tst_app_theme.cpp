#include "core/theme/app_theme.h"
#include "core/ui/material_icon.h"
#include "support/source_tree.h"

#include <QFile>
#include <QFontDatabase>
#include <QPainterPath>
#include <QRawFont>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

using namespace orvex;

namespace {

// The folder of the whole Roboto faces the embedded ones are cut from.
const QString kFullFonts = QStringLiteral(ORVEX_UI_FONT_DIR);
constexpr qreal kGlyphPixels = 40;

// Every character outside ASCII in the program's sources.
QSet<char32_t> charactersInSources()
{
    QSet<char32_t> found;
    test::forEachSourceText("/src", [&found](const QString &text) {
        for (const char32_t c : text.toUcs4())
            if (c > 0x7F)
                found.insert(c);
    });
    return found;
}

quint32 glyphOf(const QRawFont &font, char32_t c)
{
    const QList<quint32> glyphs = font.glyphIndexesForString(QString::fromUcs4(&c, 1));
    return glyphs.size() == 1 ? glyphs.first() : 0;
}

} // namespace

class TestAppTheme : public QObject
{
    Q_OBJECT
private slots:
    void themeInputs_data();
    void themeInputs();
    void fontsAreEmbedded();
    void embeddedFacesDrawAsTheWholeFaces_data();
    void embeddedFacesDrawAsTheWholeFaces();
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

void TestAppTheme::embeddedFacesDrawAsTheWholeFaces_data()
{
    QTest::addColumn<QString>("fontFile");
    QTest::newRow("regular") << QStringLiteral("Roboto-Regular");
    QTest::newRow("medium") << QStringLiteral("Roboto-Medium");
    QTest::newRow("bold") << QStringLiteral("Roboto-Bold");
}

// The embedded faces leave out scripts the users do not write; every
// character they keep, and every one the sources use, is the whole face's.
void TestAppTheme::embeddedFacesDrawAsTheWholeFaces()
{
    QFETCH(QString, fontFile);
    QFile embeddedFile(QStringLiteral(":/fonts/%1.ttf").arg(fontFile));
    QVERIFY(embeddedFile.open(QIODevice::ReadOnly));
    const QRawFont embedded(embeddedFile.readAll(), kGlyphPixels);
    const QRawFont whole(kFullFonts + QStringLiteral("/%1.ttf").arg(fontFile), kGlyphPixels);
    QVERIFY(embedded.isValid());
    QVERIFY(whole.isValid());
    QCOMPARE(embedded.familyName(), whole.familyName());
    QCOMPARE(embedded.ascent(), whole.ascent());
    QCOMPARE(embedded.descent(), whole.descent());

    QSet<char32_t> expected = charactersInSources();
    // Latin with every accent, punctuation, currency, arrows and shapes.
    for (char32_t c = 0x20; c <= 0x24F; ++c)
        expected.insert(c);
    for (char32_t c = 0x2000; c <= 0x25FF; ++c)
        expected.insert(c);
    int compared = 0;
    for (const char32_t c : std::as_const(expected)) {
        const quint32 wholeGlyph = glyphOf(whole, c);
        if (!whole.supportsCharacter(c) || wholeGlyph == 0)
            continue;
        const QString what = QStringLiteral("U+%1").arg(uint(c), 4, 16, QLatin1Char('0'));
        QVERIFY2(embedded.supportsCharacter(c), qPrintable(what));
        const quint32 glyph = glyphOf(embedded, c);
        QVERIFY2(embedded.advancesForGlyphIndexes({glyph}) ==
                     whole.advancesForGlyphIndexes({wholeGlyph}),
                 qPrintable(what));
        QVERIFY2(embedded.pathForGlyph(glyph) == whole.pathForGlyph(wholeGlyph), qPrintable(what));
        ++compared;
    }
    QVERIFY(compared > 500);
    // Cyrillic is left out: a system font draws it.
    QVERIFY(whole.supportsCharacter(U'Ж'));
    QVERIFY(!embedded.supportsCharacter(U'Ж'));
}

QTEST_MAIN(TestAppTheme)
#include "tst_app_theme.moc"

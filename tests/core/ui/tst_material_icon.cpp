/*
 * Checks that the embedded icon font holds the icons the code names and that iconPixmap() draws
 * them properly. One test collects string literals from the sources, uses the full Material Icons
 * font to tell which of them are icons, and compares each outline with the embedded glyph. The
 * others draw icons through iconPixmap() and look at size, ink and exact pixels, with the icon
 * font's own text as the reference.
 */
#include "core/theme/app_theme.h"
#include "core/ui/icon_font_codepoints.h"
#include "core/ui/material_icon.h"
#include "support/source_tree.h"

#include <QFile>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTextLayout>

using namespace orvex;

namespace {

// The whole Material Icons font the embedded icon font is cut from.
const QString kFullFont = QStringLiteral(ORVEX_MATERIAL_ICONS_FONT);
// Both fonts are loaded at this one size, since outlines are compared directly and would differ if
// they were scaled differently.
constexpr int kGlyphPixels = 48;

// Every snake_case string literal in the program's sources and in the tests,
// whose galleries show icons of their own.
QSet<QString> literalsInSources()
{
    // Takes whole literals of lower-case letters, digits and underscores: "visibility_off"
    // matches, "Entrar" does not. Ordinary words match as well and are sorted out later by
    // ligatureOutline().
    static const QRegularExpression literal(QStringLiteral("\"([a-z0-9_]+)\""));
    QSet<QString> found;
    for (const char *folder : {"/src", "/tests"}) {
        test::forEachSourceText(folder, [&found](const QString &text) {
            for (const QRegularExpressionMatch &match : literal.globalMatch(text))
                found.insert(match.captured(1));
        });
    }
    return found;
}

// The outline `name` has in the full font, when that font draws the name as
// one icon (its ligature); empty for any other word.
QPainterPath ligatureOutline(const QString &family, const QString &name)
{
    QFont font(family);
    font.setPixelSize(kGlyphPixels);
    QTextLayout layout(name, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    // The layout shapes the word, so a name with a ligature comes out as one run holding one
    // glyph, and other words as several. A single letter is one glyph without being an icon, hence
    // the minimum length of 2. The counts are tested before first() is called, which needs a list
    // that is not empty.
    const QList<QGlyphRun> runs = layout.glyphRuns();
    if (name.size() < 2 || runs.size() != 1 || runs.first().glyphIndexes().size() != 1)
        return {};
    return runs.first().rawFont().pathForGlyph(runs.first().glyphIndexes().first());
}

bool hasInk(const QPixmap &pixmap)
{
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0)
                return true;
    return false;
}

} // namespace

class TestMaterialIcon : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void everyIconNamedInTheSourcesIsEmbedded();
    void drawing_data();
    void drawing();
    void iconsOfDifferentNamesDiffer();
    void drawnAsTheIconFontsTextIs_data();
    void drawnAsTheIconFontsTextIs();
};

// Fonts are enough here: the tests paint into pixmaps and show no widget that would need the
// theme.
void TestMaterialIcon::initTestCase()
{
    AppTheme::installFonts();
}

void TestMaterialIcon::everyIconNamedInTheSourcesIsEmbedded()
{
    if (!QFile::exists(kFullFont))
        QSKIP("the Material Icons font is not installed (fonts-material-design-icons-iconfont)");
    const int id = QFontDatabase::addApplicationFont(kFullFont);
    QVERIFY(id >= 0);
    const QString fullFamily = QFontDatabase::applicationFontFamilies(id).value(0);

    // The font is read as raw data instead of being asked for by family, so a glyph it lacks
    // cannot be filled in from another installed font.
    QFile embeddedFile(QStringLiteral(":/fonts/OrvexIcons-Regular.ttf"));
    QVERIFY(embeddedFile.open(QIODevice::ReadOnly));
    const QRawFont embedded(embeddedFile.readAll(), kGlyphPixels);
    QVERIFY(embedded.isValid());

    // Counts the icons actually compared; without it the test would pass with nothing checked if
    // the scan or the ligatures found none.
    int icons = 0;
    for (const QString &name : literalsInSources()) {
        const QPainterPath expected = ligatureOutline(fullFamily, name);
        // Literals that are no icon end here, such as "no_such_icon" from the table further down.
        if (expected.isEmpty())
            continue;
        ++icons;
        const QString character = iconCharacter(name);
        QVERIFY2(!character.isEmpty(),
                 qPrintable(name + " is not in the embedded icon font: run "
                                   "scripts/make_icon_font.py"));
        const QList<quint32> glyphs = embedded.glyphIndexesForString(character);
        QCOMPARE(glyphs.size(), 1);
        // Glyph index 0 is the font's mark for a missing character.
        QVERIFY2(glyphs.first() != 0, qPrintable(name + " has no glyph in the embedded font"));
        QVERIFY2(embedded.pathForGlyph(glyphs.first()) == expected,
                 qPrintable(name + " is drawn unlike its Material icon"));
    }
    // The sources name the login screen's icons at least.
    QVERIFY(icons > 0);
}

void TestMaterialIcon::drawing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<bool>("ink");
    QTest::newRow("an icon the code names") << QStringLiteral("visibility_off") << 1.0 << true;
    QTest::newRow("on a double-density screen") << QStringLiteral("settings") << 2.0 << true;
    QTest::newRow("a name the font lacks") << QStringLiteral("no_such_icon") << 1.0 << false;
    QTest::newRow("a word, not an icon") << QStringLiteral("Entrar") << 1.0 << false;
}

void TestMaterialIcon::drawing()
{
    QFETCH(QString, name);
    QFETCH(qreal, ratio);
    QFETCH(bool, ink);
    const QPixmap pixmap = iconPixmap(name, 24, Qt::black, ratio);
    // The size is in logical pixels: at a ratio of 2 the pixmap holds 48 by 48 device pixels. An
    // unknown name must also give a pixmap of full size, only without ink.
    QCOMPARE(pixmap.deviceIndependentSize(), QSizeF(24, 24));
    QCOMPARE(hasInk(pixmap), ink);
    QCOMPARE(iconCharacter(name).isEmpty(), !ink);
}

void TestMaterialIcon::iconsOfDifferentNamesDiffer()
{
    const QImage shown = iconPixmap(QStringLiteral("visibility"), 24, Qt::black).toImage();
    const QImage hidden = iconPixmap(QStringLiteral("visibility_off"), 24, Qt::black).toImage();
    QVERIFY(shown != hidden);
    // Drawn again after another name, the first icon must come out unchanged.
    QCOMPARE(iconPixmap(QStringLiteral("visibility"), 24, Qt::black).toImage(), shown);
}

void TestMaterialIcon::drawnAsTheIconFontsTextIs_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<qreal>("ratio");
    for (const int size : {16, 18, 20, 24, 32, 48})
        QTest::addRow("%d pixels", size) << size << 1.0;
    QTest::newRow("20 pixels, double density") << 20 << 2.0;
    QTest::newRow("24 pixels, a ratio of 1.5") << 24 << 1.5;
}

// Icons are drawn from one face of the icon font resized: each must come out
// as the icon font's text of that size, centred, draws it.
void TestMaterialIcon::drawnAsTheIconFontsTextIs()
{
    QFETCH(int, size);
    QFETCH(qreal, ratio);
    QFont font(iconFontFamily());
    font.setPixelSize(size);
    const QColor colour = QColor::fromRgba(0xFF004A52);
    for (const auto &entry : detail::kIconCodepoints) {
        const QString name = QString::fromLatin1(entry.name.data(), qsizetype(entry.name.size()));
        // 24 at a ratio of 1.5 makes 36 device pixels a side. With the ratio set before painting,
        // the painter still works in logical units, so the text is centred in a 24 by 24
        // rectangle.
        QPixmap expected(QSize(size, size) * ratio);
        expected.setDevicePixelRatio(ratio);
        expected.fill(Qt::transparent);
        QPainter painter(&expected);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setFont(font);
        painter.setPen(colour);
        painter.drawText(QRectF(0, 0, size, size), Qt::AlignCenter, iconCharacter(name));
        // Painting has to be finished before the pixmap is read as an image.
        painter.end();
        QVERIFY2(iconPixmap(name, size, colour, ratio).toImage() == expected.toImage(),
                 qPrintable(name));
    }
}

QTEST_MAIN(TestMaterialIcon)
#include "tst_material_icon.moc"

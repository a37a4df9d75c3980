/*
 * Turns a handful of theme colours and the brand constants into what Qt needs to paint the
 * application: a palette, a style sheet and a font. light() and dark() choose the colours,
 * palette() and styleSheet() derive from them, and applyTo() sets all three on the application.
 * Style sheets are written with {name} placeholders that are replaced by colour text from
 * cssColor(). installFonts() registers the embedded fonts and should run before text is laid out,
 * because font() refers to its family by name only.
 */
#include "core/theme/app_theme.h"

#include <QApplication>
#include <QFontDatabase>
#include <QResource>

namespace orvex {

// The opacity replaces the alpha already in `color`; it is not multiplied with it. The cssColor()
// overload below does that multiplication itself.
QColor tinted(QRgb color, double opacity)
{
    QColor c = QColor::fromRgba(color);
    c.setAlphaF(float(opacity));
    return c;
}

QString cssColor(const QColor &color)
{
    // The hex form has no alpha, so it serves opaque colours only.
    if (color.alpha() == 255)
        return color.name(QColor::HexRgb);
    // Three significant digits hide the rounding of the stored alpha: 0.08 comes out as "0.08",
    // not as a longer fraction.
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(QString::number(color.alphaF(), 'g', 3));
}

QString cssColor(QRgb color, double opacity)
{
    // Scales the opacity by the colour's own alpha: alpha 128 at opacity 0.5 gives 0.5 * 128 /
    // 255, about 0.251. An opaque colour keeps the opacity as given.
    return cssColor(tinted(color, opacity * qAlpha(color) / 255.0));
}

QString themed(QString sheet)
{
    // Built once, as these values do not depend on the theme in use; styleSheet() has to rebuild
    // its own list for each theme.
    static const QList<QPair<QString, QString>> tokens = {
        {QStringLiteral("{teal}"), cssColor(brand::teal)},
        {QStringLiteral("{darkTeal}"), cssColor(brand::darkTeal)},
        {QStringLiteral("{amber}"), cssColor(brand::amber)},
        {QStringLiteral("{amberDark}"), cssColor(brand::amberDark)},
        {QStringLiteral("{slate}"), cssColor(brand::slate)},
        {QStringLiteral("{border}"), cssColor(brand::border)},
        {QStringLiteral("{outline}"), cssColor(brand::outline)},
        {QStringLiteral("{page70}"), cssColor(brand::page, 0.7)},
    };
    // A placeholder that is not in the list stays in the sheet as it is.
    for (const auto &[name, value] : tokens)
        sheet.replace(name, value);
    return sheet;
}

// Values go in by position and four of the five are colours, so two swapped arguments would still
// compile.
AppTheme AppTheme::_build(QColor background, bool isDark, QColor muted, QColor surface, QColor text)
{
    return AppTheme{background, isDark, muted, surface, text};
}

AppTheme AppTheme::light()
{
    return _build(QColor::fromRgba(brand::page),
                  false,
                  QColor::fromRgba(brand::slate),
                  QColor::fromRgba(brand::surface),
                  QColor::fromRgba(brand::text));
}

AppTheme AppTheme::dark()
{
    // The literals are 0xAARRGGBB, and fromRgba() honours the leading FF; without it the colour
    // would be fully transparent.
    return _build(QColor::fromRgba(0xFF0F172A),
                  true,
                  QColor::fromRgba(0xFFD1D5DB),
                  QColor::fromRgba(0xFF1E293B),
                  QColor::fromRgba(0xFFF9FAFB));
}

QPalette AppTheme::palette() const
{
    QPalette p;
    const QColor primary = QColor::fromRgba(brand::teal);
    p.setColor(QPalette::Window, background);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, surface);
    // Alternate rows need to differ from Base. In the dark theme the surface is made 15 percent
    // brighter, taking its strongest channel from 59 to about 68; the light theme uses the window
    // background.
    p.setColor(QPalette::AlternateBase, isDark ? surface.lighter(115) : background);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::PlaceholderText, muted);
    p.setColor(QPalette::Button, surface);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::Highlight, primary);
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, primary);
    p.setColor(QPalette::ToolTipBase, QColor::fromRgba(0xFF1F2937));
    p.setColor(QPalette::ToolTipText, Qt::white);
    p.setColor(QPalette::Mid, muted);
    // Must come after the calls above: setColor() without a group writes all groups and would
    // overwrite these disabled colours.
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, muted);
    return p;
}

QString AppTheme::styleSheet() const
{
    // {name} placeholders are the theme's own colours and the brand tokens.
    const QList<QPair<QString, QString>> colours = {
        {QStringLiteral("{text}"), cssColor(text)},
        {QStringLiteral("{surface}"), cssColor(surface)},
        {QStringLiteral("{muted}"), cssColor(muted)},
        {QStringLiteral("{inputBorder}"), cssColor(isDark ? brand::outlineDark : brand::outline)},
        {QStringLiteral("{disabledField}"), cssColor(isDark ? brand::night : brand::disabledText)},
        {QStringLiteral("{teal}"), cssColor(brand::teal)},
        {QStringLiteral("{tealHover}"), cssColor(brand::tealHover)},
        {QStringLiteral("{teal8}"), cssColor(brand::teal, 0.08)},
        {QStringLiteral("{teal10}"), cssColor(brand::teal, 0.10)},
        {QStringLiteral("{teal15}"), cssColor(brand::teal, 0.15)},
        {QStringLiteral("{red}"), cssColor(brand::red)},
        {QStringLiteral("{disabled}"), cssColor(brand::disabledStart)},
        {QStringLiteral("{disabledText}"), cssColor(brand::disabledText)},
        {QStringLiteral("{tooltip}"), cssColor(brand::ink)},
        {QStringLiteral("{scrollHandle}"), cssColor(brand::slate, 0.35)},
        {QStringLiteral("{scrollHandleHover}"), cssColor(brand::slate, 0.6)},
    };
    // Border and side padding add up to 15px in each state of a line edit (1 + 14, or 2 + 13 with
    // focus or an error), so the text does not shift sideways when the border thickens. Change
    // them together.
    QString sheet = QStringLiteral(R"(
QWidget { color: {text}; font-size: 14px; }
QLineEdit {
    background: {surface}; border: 1px solid {inputBorder}; border-radius: 12px;
    padding: 0 14px; min-height: 48px; selection-background-color: {teal};
}
QLineEdit:focus { border: 2px solid {teal}; padding: 0 13px; }
QLineEdit[error="true"] { border: 2px solid {red}; padding: 0 13px; }
QLineEdit:disabled { color: {muted}; background: {disabledField}; }
QLabel[role="fieldError"] { color: {red}; font-size: 12px; }
QLabel[role="muted"] { color: {muted}; font-size: 12px; }
QLabel[role="title"] { font-size: 18px; font-weight: 700; }
QLabel[role="dialogTitle"] { font-size: 20px; font-weight: 700; }
QPushButton {
    background: {teal}; color: white; font-weight: 700; border: none;
    border-radius: 12px; padding: 0 20px; min-height: 40px;
}
QPushButton:hover { background: {tealHover}; }
QPushButton:disabled { background: {disabled}; color: {disabledText}; }
QPushButton[flat="true"] { background: transparent; color: {teal}; }
QPushButton[flat="true"]:hover { background: {teal8}; }
QPushButton[flat="true"]:disabled { color: {muted}; background: transparent; }
QToolButton { background: transparent; border: none; border-radius: 20px; padding: 6px; }
QToolButton:hover { background: {teal10}; }
QToolButton:disabled { background: transparent; }
QCheckBox { spacing: 8px; }
QProgressBar { background: {teal15}; border: none; border-radius: 2px; max-height: 4px; }
QProgressBar::chunk { background: {teal}; border-radius: 2px; }
QScrollArea { background: transparent; border: none; }
QScrollArea > QWidget#qt_scrollarea_viewport > QWidget { background: transparent; }
QScrollBar:vertical { background: transparent; width: 10px; margin: 4px 2px 4px 0; }
QScrollBar:horizontal { background: transparent; height: 10px; margin: 0 4px 2px 4px; }
QScrollBar::handle { background: {scrollHandle}; border-radius: 4px; }
QScrollBar::handle:hover { background: {scrollHandleHover}; }
QScrollBar::handle:vertical { min-height: 40px; }
QScrollBar::handle:horizontal { min-width: 40px; }
QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }
QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }
QToolTip { background: {tooltip}; color: white; border: none; padding: 6px 8px; border-radius: 6px; }
)");
    // The order of the list does not matter: the closing brace is part of each name, so {teal}
    // cannot match inside {tealHover}, and no value contains a brace.
    for (const auto &[name, value] : colours)
        sheet.replace(name, value);
    return sheet;
}

void AppTheme::applyTo(QApplication &app) const
{
    app.setPalette(palette());
    app.setStyleSheet(styleSheet());
    app.setFont(font(typeSize::body));
}

void AppTheme::installFonts()
{
    // Registration happens once per process; later calls return before they reach the application
    // font too.
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    for (const char *file : {":/fonts/Roboto-Regular.ttf",
                             ":/fonts/Roboto-Medium.ttf",
                             ":/fonts/Roboto-Bold.ttf",
                             ":/fonts/OrvexIcons-Regular.ttf"}) {
        // The fonts are embedded uncompressed: read in place, not copied.
        const QResource resource(QString::fromLatin1(file));
        // fromRawData() only points at the bytes, which works because embedded resource data stays
        // in memory while it is registered. A compressed resource would expose packed bytes here,
        // so it is loaded by path and Qt unpacks it.
        if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression)
            QFontDatabase::addApplicationFontFromData(QByteArray::fromRawData(
                reinterpret_cast<const char *>(resource.data()), qsizetype(resource.size())));
        else
            QFontDatabase::addApplicationFont(QString::fromLatin1(file));
    }
    // The cast gives null when the running application is not a QApplication, and the font is then
    // left alone.
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance()))
        app->setFont(font(typeSize::body));
}

QString AppTheme::uiFamily()
{
    return QStringLiteral("Roboto");
}

QFont AppTheme::font(int pixelSize, QFont::Weight weight)
{
    QFont f(uiFamily());
    // Pixels, not points, to match the px units of the style sheet.
    f.setPixelSize(pixelSize);
    f.setWeight(weight);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

} // namespace orvex

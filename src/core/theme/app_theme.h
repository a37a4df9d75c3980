#pragma once

#include "orvex/orvex_app_export.h"

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>

class QApplication;

namespace orvex {

// Colours that carry meaning across the product (ARGB).
namespace brand {
inline constexpr QRgb teal = 0xFF007D83;     // primary, information
inline constexpr QRgb darkTeal = 0xFF004A52; // titles, ribbons
inline constexpr QRgb amber = 0xFFF59E0B;    // accent, warnings
inline constexpr QRgb green = 0xFF10B981;    // secondary, success
inline constexpr QRgb red = 0xFFEF4444;      // errors
inline constexpr QRgb slate = 0xFF64748B;    // muted text, disabled outlines
inline constexpr QRgb page = 0xFFF8FAFC;
inline constexpr QRgb surface = 0xFFFFFFFF;
inline constexpr QRgb text = 0xFF111827;
inline constexpr QRgb lightTeal = 0xFF12A6A5; // start of the main button gradient
inline constexpr QRgb disabledStart = 0xFF9CAAAF;
inline constexpr QRgb disabledEnd = 0xFF839198;
inline constexpr QRgb pillGreen = 0xFF18C85D;
inline constexpr QRgb border = 0xFFE2E8F0;       // hairlines on light surfaces
inline constexpr QRgb outline = 0xFFCBD5E1;      // field borders, sheet handles, switch tracks
inline constexpr QRgb outlineDark = 0xFF334155;  // field borders under the dark theme
inline constexpr QRgb night = 0xFF0F172A;        // dark page; the scrim under dialogs and sheets
inline constexpr QRgb ink = 0xFF1F2937;          // tooltips and foot notices
inline constexpr QRgb tealHover = 0xFF006B70;    // pressed and hovered teal buttons
inline constexpr QRgb disabledText = 0xFFF1F5F9; // labels on grey disabled buttons
inline constexpr QRgb amberDark = 0xFFB45309;    // warning text on light surfaces
} // namespace brand

namespace radius {
inline constexpr int card = 16;
inline constexpr int input = 12;
inline constexpr int button = 12;
inline constexpr int chip = 8;
inline constexpr int banner = 12;
inline constexpr int dialog = 20;
} // namespace radius

namespace typeSize {
inline constexpr int pageTitle = 18;
inline constexpr int cardTitle = 16;
inline constexpr int body = 14;
inline constexpr int small = 12;
inline constexpr int figure = 28;
} // namespace typeSize

// `color` with the given opacity (0..1): the "at N %" tints.
ORVEX_APP_EXPORT QColor tinted(QRgb color, double opacity);

// `color` (with an optional opacity) written for a style sheet: "#rrggbb" or
// "rgba(r, g, b, a)". Style sheets take their colours from the tokens above
// through this, never as literals.
ORVEX_APP_EXPORT QString cssColor(QRgb color, double opacity = 1.0);
ORVEX_APP_EXPORT QString cssColor(const QColor &color);
// A widget's style sheet with the brand tokens written by name: {teal},
// {darkTeal}, {amber}, {amberDark}, {slate}, {border}, {outline} and {page70}
// (the page colour at 70 %) become their colours.
ORVEX_APP_EXPORT QString themed(QString sheet);

// The light and dark looks of the application: palette, one style sheet and
// the five inputs they are built from.
struct ORVEX_APP_EXPORT AppTheme
{
    QColor background;
    bool isDark = false;
    QColor muted;
    QColor surface;
    QColor text;

    static AppTheme light();
    static AppTheme dark();
    static AppTheme
    _build(QColor background, bool isDark, QColor muted, QColor surface, QColor text);

    QPalette palette() const;
    QString styleSheet() const;
    void applyTo(QApplication &app) const;

    // Registers the embedded UI and icon fonts; the UI family becomes the default.
    static void installFonts();
    static QString uiFamily();
    static QFont font(int pixelSize, QFont::Weight weight = QFont::Normal);

    bool operator==(const AppTheme &) const = default;
};

} // namespace orvex

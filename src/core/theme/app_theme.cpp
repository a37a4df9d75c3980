#include "core/theme/app_theme.h"

#include <QApplication>
#include <QFontDatabase>

namespace orvex {

QColor tinted(QRgb color, double opacity)
{
    QColor c = QColor::fromRgba(color);
    c.setAlphaF(float(opacity));
    return c;
}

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
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, muted);
    return p;
}

QString AppTheme::styleSheet() const
{
    const QString surfaceName = surface.name();
    const QString textName = text.name();
    const QString mutedName = muted.name();
    const QString borderName = isDark ? QStringLiteral("#334155") : QStringLiteral("#CBD5E1");
    return QStringLiteral(R"(
QWidget { color: %1; font-size: 14px; }
QLineEdit {
    background: %2; border: 1px solid %4; border-radius: 12px;
    padding: 0 14px; min-height: 48px; selection-background-color: #007D83;
}
QLineEdit:focus { border: 2px solid #007D83; padding: 0 13px; }
QLineEdit[error="true"] { border: 2px solid #EF4444; padding: 0 13px; }
QLineEdit:disabled { color: %3; background: %5; }
QLabel[role="fieldError"] { color: #EF4444; font-size: 12px; }
QLabel[role="muted"] { color: %3; font-size: 12px; }
QLabel[role="title"] { font-size: 18px; font-weight: 700; }
QLabel[role="dialogTitle"] { font-size: 20px; font-weight: 700; }
QPushButton {
    background: #007D83; color: white; font-weight: 700; border: none;
    border-radius: 12px; padding: 0 20px; min-height: 40px;
}
QPushButton:hover { background: #006B70; }
QPushButton:disabled { background: #9CAAAF; color: #F1F5F9; }
QPushButton[flat="true"] { background: transparent; color: #007D83; }
QPushButton[flat="true"]:hover { background: rgba(0,125,131,0.08); }
QPushButton[flat="true"]:disabled { color: %3; background: transparent; }
QToolButton { background: transparent; border: none; border-radius: 20px; padding: 6px; }
QToolButton:hover { background: rgba(0,125,131,0.10); }
QToolButton:disabled { background: transparent; }
QCheckBox { spacing: 8px; }
QProgressBar { background: rgba(0,125,131,0.15); border: none; border-radius: 2px; max-height: 4px; }
QProgressBar::chunk { background: #007D83; border-radius: 2px; }
QScrollArea { background: transparent; border: none; }
QScrollArea > QWidget > QWidget { background: transparent; }
QToolTip { background: #1F2937; color: white; border: none; padding: 6px 8px; border-radius: 6px; }
)")
        .arg(textName,
             surfaceName,
             mutedName,
             borderName,
             isDark ? QStringLiteral("#0F172A") : QStringLiteral("#F1F5F9"));
}

void AppTheme::applyTo(QApplication &app) const
{
    app.setPalette(palette());
    app.setStyleSheet(styleSheet());
    app.setFont(font(typeSize::body));
}

void AppTheme::installFonts()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    for (const char *file : {":/fonts/Roboto-Regular.ttf",
                             ":/fonts/Roboto-Medium.ttf",
                             ":/fonts/Roboto-Bold.ttf",
                             ":/fonts/MaterialIcons-Regular.ttf"})
        QFontDatabase::addApplicationFont(QString::fromLatin1(file));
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
    f.setPixelSize(pixelSize);
    f.setWeight(weight);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

} // namespace orvex

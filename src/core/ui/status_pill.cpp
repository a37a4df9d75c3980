/*
 * Paints two small fixed-height widgets directly, without child labels: a pill with a state dot
 * and text, and a centred footer line. The pill's size hint and its painting repeat the same
 * horizontal distances and share one font, so a change to either must be made in both. New state
 * reaches the screen through a geometry update and a repaint.
 */
#include "core/ui/status_pill.h"

#include "core/theme/app_theme.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace orvex {

namespace {
QFont pillFont()
{
    return AppTheme::font(typeSize::small + 1, QFont::Medium);
}
} // namespace

StatusPill::StatusPill(const QString &text, bool ok, QWidget *parent)
    : QWidget(parent)
    , m_text(text)
    , m_ok(ok)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void StatusPill::setState(const QString &text, bool ok)
{
    m_text = text;
    m_ok = ok;
    // The size policy is fixed, so the width follows the hint; without this call a layout would
    // keep the width of the old text.
    updateGeometry();
    update();
}

QSize StatusPill::sizeHint() const
{
    // Left margin 14, dot 8, gap 8 and right margin 14 add 44 to the text: a text 60 wide gives a
    // pill of 104.
    return {QFontMetrics(pillFont()).horizontalAdvance(m_text) + 14 + 8 + 8 + 14, 30};
}

void StatusPill::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    path.addRoundedRect(box, box.height() / 2, box.height() / 2);
    painter.fillPath(path, QColor(255, 255, 255, 220));
    painter.setPen(QPen(tinted(brand::darkTeal, 0.14), 1));
    painter.drawPath(path);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(m_ok ? brand::pillGreen : brand::amber));
    // Centre 18 and radius 4 put the dot between 14 and 22; the text starts 8 further on, at 30.
    painter.drawEllipse(QPointF(14 + 4, height() / 2.0), 4, 4);
    painter.setFont(pillFont());
    painter.setPen(QColor::fromRgba(brand::darkTeal));
    painter.drawText(
        QRectF(14 + 8 + 8, 0, width() - 30, height()), Qt::AlignVCenter | Qt::AlignLeft, m_text);
}

const QString BrandFooter::kText = QStringLiteral("TECNOLOGIA   \u2022   BI   \u2022   RESULTADOS");

BrandFooter::BrandFooter(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("brandFooter"));
    // The width may grow with the layout, and the text is centred in whatever it gets.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize BrandFooter::sizeHint() const
{
    return {QFontMetrics(AppTheme::font(11, QFont::Medium)).horizontalAdvance(kText) + 8, 20};
}

void BrandFooter::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QFont font = AppTheme::font(11, QFont::Medium);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    painter.setFont(font);
    painter.setPen(tinted(brand::darkTeal, 0.7));
    painter.drawText(rect(), Qt::AlignCenter, kText);
}

} // namespace orvex

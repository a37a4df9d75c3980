/*
 * Paints a diagonal gradient page and stacks the body above an optional bottom bar on it; the
 * backdrop stays outside the layout, so both setBackdrop() and resizeEvent() have to size it to
 * the page.
 */
#include "core/ui/gradient_scaffold.h"

#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

namespace orvex {

GradientScaffold::GradientScaffold(QWidget *body,
                                   QWidget *bottomNavigation,
                                   bool darkTheme,
                                   QWidget *parent)
    : QWidget(parent)
    , m_dark(darkTheme)
{
    setObjectName(QStringLiteral("gradientScaffold"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(body, 1);
    if (bottomNavigation)
        layout->addWidget(bottomNavigation, 0);
}

QPair<QColor, QColor> GradientScaffold::gradientColors() const
{
    if (m_dark)
        return {QColor::fromRgba(0xFF1E293B), QColor::fromRgba(0xFF0F172A)};
    return {QColor::fromRgba(0xFFF1F5F9), QColor::fromRgba(0xFFE2E8F0)};
}

void GradientScaffold::setBackdrop(QWidget *backdrop)
{
    // The scaffold owns its backdrop, so the old one is deleted before the new one is taken; null
    // just removes it.
    delete m_backdrop;
    m_backdrop = backdrop;
    if (!backdrop)
        return;
    backdrop->setParent(this);
    backdrop->setAttribute(Qt::WA_TransparentForMouseEvents);
    backdrop->setGeometry(rect());
    // setParent() hides a widget, so it must be shown explicitly; a dark theme keeps it hidden.
    backdrop->setVisible(!m_dark);
    // A new child is stacked on top of its siblings: without this the drawing would cover the
    // body.
    backdrop->lower();
}

void GradientScaffold::resizeEvent(QResizeEvent *event)
{
    if (m_backdrop)
        m_backdrop->setGeometry(rect());
    QWidget::resizeEvent(event);
}

void GradientScaffold::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const auto [from, to] = gradientColors();
    QLinearGradient gradient(0, 0, width(), height());
    gradient.setColorAt(0, from);
    gradient.setColorAt(1, to);
    painter.fillRect(rect(), gradient);
}

} // namespace orvex

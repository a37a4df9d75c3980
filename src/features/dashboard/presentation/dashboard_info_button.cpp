/*
 * Draws a round "i" button and opens an explanation dialog when it is clicked. The constructor
 * stores the texts and wires the click to showExplanation(), which builds the dialog on demand and
 * remembers it in m_dialog. That pointer limits the button to one dialog at a time and is what
 * dialog() hands out.
 */
#include "features/dashboard/presentation/dashboard_info_button.h"

#include "core/theme/app_theme.h"
#include "core/ui/overlay_dialog.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvex {

namespace {

constexpr QRgb kTeal = brand::teal;
constexpr int kDialogMaxWidth = 480;

} // namespace

DashboardInfoButton::DashboardInfoButton(QString title, QString explanation, QWidget *parent)
    : QToolButton(parent)
    , m_title(std::move(title))
    , m_explanation(std::move(explanation))
{
    setObjectName(QStringLiteral("dashboardInfoButton"));
    setFixedSize(34, 34);
    setCursor(Qt::PointingHandCursor);
    setToolTip(QStringLiteral("O que e isto?"));
    // Reads the tooltip back, so it has to come after setToolTip().
    setAccessibleName(toolTip());
    setAutoRaise(true);
    connect(this, &QToolButton::clicked, this, &DashboardInfoButton::showExplanation);
}

// Paints everything itself without calling QToolButton's version, so no style frame, icon or text
// appears.
void DashboardInfoButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF center = QRectF(rect()).center();
    QColor disc = QColor::fromRgba(kTeal);
    // The disc is stronger while the pointer is over the button. Its 26 px diameter fits the fixed
    // 34 px square.
    disc.setAlphaF(underMouse() ? 0.22f : 0.14f);
    painter.setPen(Qt::NoPen);
    painter.setBrush(disc);
    painter.drawEllipse(center, 13, 13);

    // The "i" in a circle, 17 px across.
    const QColor teal = QColor::fromRgba(kTeal);
    painter.setPen(QPen(teal, 1.6));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(center, 8.5, 8.5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(teal);
    painter.drawEllipse(QPointF(center.x(), center.y() - 4), 1.2, 1.2);
    // The stem runs from 1.5 px above the centre to 5 px below it, under the dot at 4 px above.
    painter.drawRoundedRect(QRectF(center.x() - 0.9, center.y() - 1.5, 1.8, 6.5), 0.9, 0.9);
}

QWidget *DashboardInfoButton::dialog() const
{
    return m_dialog;
}

void DashboardInfoButton::showExplanation()
{
    // A QPointer turns null when its object is destroyed, so the button can open a new dialog
    // after that.
    if (m_dialog)
        return;
    // Owned by the button: a page rebuilt under the dialog takes it away.
    auto *dialog = new OverlayDialog(this, kDialogMaxWidth, *this);
    dialog->setDismissible(true);
    dialog->setObjectName(QStringLiteral("dashboardInfoDialog"));
    dialog->setTitle(m_title);
    auto *text = new QLabel(m_explanation, dialog->panel());
    text->setObjectName(QStringLiteral("dashboardInfoText"));
    // Plain text shows any markup in the explanation literally.
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    dialog->bodyLayout()->addWidget(text);
    auto *ok = new QPushButton(QStringLiteral("Entendi"), dialog->panel());
    ok->setObjectName(QStringLiteral("dashboardInfoOk"));
    ok->setDefault(true);
    ok->setCursor(Qt::PointingHandCursor);
    dialog->actionsLayout()->addWidget(ok);
    connect(ok, &QPushButton::clicked, dialog, &OverlayDialog::finish);
    // Stored before open(), so the guard above already holds once the dialog is showing.
    m_dialog = dialog;
    dialog->open(ok);
}

} // namespace orvex

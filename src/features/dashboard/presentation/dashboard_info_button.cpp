#include "features/dashboard/presentation/dashboard_info_button.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvex {

namespace {

constexpr QRgb kTeal = 0xFF007D83;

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
    setAccessibleName(toolTip());
    setAutoRaise(true);
    connect(this, &QToolButton::clicked, this, &DashboardInfoButton::showExplanation);
}

void DashboardInfoButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF center = QRectF(rect()).center();
    QColor disc = QColor::fromRgba(kTeal);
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
    painter.drawRoundedRect(QRectF(center.x() - 0.9, center.y() - 1.5, 1.8, 6.5), 0.9, 0.9);
}

void DashboardInfoButton::showExplanation()
{
    QDialog dialog(this);
    dialog.setObjectName(QStringLiteral("dashboardInfoDialog"));
    dialog.setWindowTitle(m_title);
    dialog.setMinimumWidth(320);
    dialog.setMaximumWidth(480);

    auto *layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(12);
    auto *title = new QLabel(m_title, &dialog);
    title->setObjectName(QStringLiteral("dashboardInfoTitle"));
    QFont titleFont = title->font();
    titleFont.setPixelSize(18);
    titleFont.setBold(true);
    title->setFont(titleFont);
    title->setWordWrap(true);
    auto *text = new QLabel(m_explanation, &dialog);
    text->setObjectName(QStringLiteral("dashboardInfoText"));
    text->setWordWrap(true);
    auto *buttons = new QDialogButtonBox(&dialog);
    QPushButton *ok = buttons->addButton(QStringLiteral("Entendi"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("dashboardInfoOk"));
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    layout->addWidget(title);
    layout->addWidget(text);
    layout->addWidget(buttons);
    dialog.exec();
}

} // namespace orvex

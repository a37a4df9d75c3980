/*
 * Draws the overview's sales card and builds the head row that its attention and distribution
 * cards share. The sales card lays out its labels and icon tile as child widgets and paints the
 * shadow, the gradient box and a ring behind them. Layout and painting depend on one constant: the
 * strip reserved at the bottom belongs to the shadow and not to the content, so both must keep
 * using it.
 */
#include "features/dashboard/presentation/overview/overview_cards.h"

#include "core/theme/app_theme.h"
#include "core/ui/elided_label.h"
#include "core/ui/fit_text_label.h"
#include "core/ui/material_icon.h"
#include "core/ui/soft_shadow.h"
#include "features/dashboard/presentation/sales_comparison_chip.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace orvex {

namespace {
constexpr int kSalesShadowRoom = 10; // below the sales card, for its teal shadow
}

OverviewSalesCard::OverviewSalesCard(const QString &valueText,
                                     const std::optional<SalesComparisons> &comparisons,
                                     QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("overviewSalesCard"));
    auto *row = new QHBoxLayout(this);
    // The larger bottom margin keeps the content 20 px above the bottom of the painted box, which
    // ends kSalesShadowRoom short of the widget's edge.
    row->setContentsMargins(22, 20, 20, 20 + kSalesShadowRoom);
    row->setSpacing(16);

    auto *column = new QVBoxLayout;
    column->setSpacing(6);
    auto *title = new QLabel(QStringLiteral("Vendas"), this);
    title->setObjectName(QStringLiteral("overviewSalesTitle"));
    title->setStyleSheet(textStyle(typeSize::cardTitle, 500, QColor(255, 255, 255, 220)));
    auto *value = new FitTextLabel(valueText, this);
    value->setObjectName(QStringLiteral("overviewSalesValue"));
    value->setFitFont(AppTheme::font(32, QFont::Bold));
    value->setTextColor(Qt::white);
    value->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    column->addWidget(title);
    column->addWidget(value);
    if (comparisons) {
        // A null row is skipped together with the spacing above it, so the card keeps no gap where
        // the chips would be.
        if (QWidget *chips = salesComparisonRow(*comparisons,
                                                comparisons->current,
                                                comparisons->references,
                                                SalesComparisonChip::Backdrop::brand,
                                                this)) {
            chips->setObjectName(QStringLiteral("overviewSalesComparisons"));
            column->addSpacing(4);
            column->addWidget(chips);
        }
    }
    row->addLayout(column, 1);

    row->addWidget(
        new IconTile(
            QStringLiteral("trending_up"), Qt::white, QColor(255, 255, 255, 46), 48, 28, this),
        0,
        Qt::AlignVCenter);
}

void OverviewSalesCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A widget 140 px high gets a box of 130 px, which leaves the last 10 px for the shadow.
    const QRectF box = QRectF(rect()).adjusted(0, 0, 0, -kSalesShadowRoom);
    // The shadow must come before the gradient, which then covers the part of it that lies under
    // the box.
    paintSoftShadow(
        painter, box.adjusted(12, 8, -12, 0), radius::card, 16, tinted(brand::teal, 0.30), 8);
    QLinearGradient gradient(box.topLeft(), box.bottomRight());
    gradient.setColorAt(0, QColor::fromRgba(brand::lightTeal));
    gradient.setColorAt(0.55, QColor::fromRgba(brand::teal));
    gradient.setColorAt(1, QColor::fromRgba(brand::darkTeal));
    QPainterPath path;
    path.addRoundedRect(box, radius::card, radius::card);
    painter.fillPath(path, gradient);

    // A faint ring in the upper right corner gives the flat gradient some depth.
    painter.setClipPath(path);
    // An 18 px pen on a 70 px radius covers radii 61 to 79. The centre lies 36 px from the right
    // edge and 8 px from the top, so much of the ring falls outside the box, and the clip path
    // cuts it along the rounded corner.
    painter.setPen(QPen(QColor(255, 255, 255, 20), 18));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QPointF(box.right() - 36, box.top() + 8), 70, 70);
}

QWidget *overviewCardHead(const QString &title,
                          const QString &subtitle,
                          const QString &iconName,
                          QWidget *parent)
{
    // The parent owns the head, and the head owns its tile and labels; the caller still has to add
    // the head to a layout.
    auto *head = new QWidget(parent);
    auto *row = new QHBoxLayout(head);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(
        new IconTile(
            iconName, QColor::fromRgba(brand::teal), tinted(brand::teal, 0.12), 42, 22, head),
        0,
        Qt::AlignVCenter);
    auto *column = new QVBoxLayout;
    column->setSpacing(2);
    auto *titleLabel = new ElidedLabel(title, head);
    titleLabel->setObjectName(QStringLiteral("cardTitle"));
    titleLabel->setStyleSheet(textStyle(typeSize::cardTitle, 700));
    auto *subtitleLabel = new ElidedLabel(subtitle, head);
    subtitleLabel->setObjectName(QStringLiteral("cardSubtitle"));
    // The colour comes from the palette the head has at this moment and goes into the style sheet
    // as a fixed value.
    subtitleLabel->setStyleSheet(
        textStyle(typeSize::small, 400, head->palette().color(QPalette::Mid)));
    column->addWidget(titleLabel);
    column->addWidget(subtitleLabel);
    // The stretch gives the two labels the width that the tile leaves.
    row->addLayout(column, 1);
    return head;
}

} // namespace orvex

/*
 * Builds a benchmark card for each store result and arranges the cards in one or two columns. A
 * card reads its result once, in its constructor, and afterwards keeps only child widgets, so a
 * new result needs a new card. Width then drives everything: a resize of the grid picks the column
 * count, which gives the cards new widths, and each card passes its settled width on to its facts
 * and rows in a later turn of the event loop. The badge and the facts are painted by hand, so
 * their sizes are measured with the same fonts that the painting uses.
 */
#include "features/dashboard/presentation/screens/benchmark/store_benchmark_card.h"

#include "core/formatters/number_formatters.h"
#include "core/theme/app_theme.h"
#include "core/ui/elided_label.h"
#include "core/ui/flow_layout.h"
#include "core/ui/plain_text.h"
#include "features/dashboard/presentation/store_drill_down.h"

#include <QGridLayout>
#include <QHelpEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QToolTip>
#include <QVBoxLayout>

namespace orvex::detail {

namespace {

constexpr int kBadgeHeight = 26;

QColor mutedText()
{
    return QColor::fromRgba(brand::slate);
}

// A fact's padding, the space between its label and value, its corners.
constexpr int kFactPadX = 10;
constexpr int kFactPadY = 8;
constexpr int kFactLineGap = 2;
constexpr qreal kFactRadius = 10;

// Shared by the measuring and the painting code: with another font in either place the stored
// widths would no longer match the drawn text.
QFont factLabelFont()
{
    return AppTheme::font(typeSize::small, QFont::Medium);
}

QFont factValueFont()
{
    return AppTheme::font(typeSize::body, QFont::Bold);
}

} // namespace

RatingBadge::RatingBadge(BenchmarkRating rating, QWidget *parent)
    : QWidget(parent)
    , m_rating(rating)
{
    setObjectName(QStringLiteral("benchmarkRatingBadge"));
    setFixedHeight(kBadgeHeight);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The label is only painted, so a screen reader can find it only through the accessible name.
    setAccessibleName(text());
}

QString RatingBadge::text() const
{
    return benchmarkRatingLabel(m_rating);
}

QSize RatingBadge::sizeHint() const
{
    const QFontMetrics metrics(AppTheme::font(typeSize::small, QFont::Bold));
    // The 24 leaves 12 on each side of the centred text, measured in the bold font that
    // paintEvent() sets.
    return {metrics.horizontalAdvance(text()) + 24, kBadgeHeight};
}

void RatingBadge::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor color = benchmarkRatingColor(m_rating);
    QColor fill = color;
    fill.setAlphaF(0.14f);
    // Moved in by half a pixel on each side, so that the smoothed edge stays inside the widget. A
    // badge 26 high gets a box 25 high, whose corner radius of 12.5 makes both ends half circles.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    painter.setFont(AppTheme::font(typeSize::small, QFont::Bold));
    painter.setPen(color);
    painter.drawText(rect(), Qt::AlignCenter, text());
}

MiniFact::MiniFact(const QString &labelText, const QString &value, QWidget *parent)
    : QWidget(parent)
    , m_label(labelText)
    , m_value(value)
    , m_labelWidth(QFontMetrics(factLabelFont()).horizontalAdvance(labelText))
    , m_valueWidth(QFontMetrics(factValueFont()).horizontalAdvance(value))
{
    // The label whole; the value may be cut down to its first letters.
    const QFontMetrics label(factLabelFont());
    const QFontMetrics shown(factValueFont());
    // The narrowest width is the larger of the whole label and three ellipses in the value's font,
    // plus the padding of 10 on both sides. The height stacks padding, label, gap, value and
    // padding, in the order that labelRect() and valueRect() follow.
    m_minimumSize = {qMax(m_labelWidth, shown.horizontalAdvance(QStringLiteral("…")) * 3) +
                         2 * kFactPadX,
                     kFactPadY * 2 + label.height() + kFactLineGap + shown.height()};
    setObjectName(QStringLiteral("benchmarkMiniFact"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setAccessibleName(m_label + QStringLiteral(": ") + m_value);
}

QRect MiniFact::labelRect() const
{
    return {kFactPadX, kFactPadY, width() - 2 * kFactPadX, QFontMetrics(factLabelFont()).height()};
}

QRect MiniFact::valueRect() const
{
    // QRect::bottom() is the last row inside the rectangle, hence the + 1. With a label 15 high,
    // the label covers rows 8 to 22 and the value starts at 25.
    const int top = labelRect().bottom() + 1 + kFactLineGap;
    return {kFactPadX, top, width() - 2 * kFactPadX, QFontMetrics(factValueFont()).height()};
}

QString MiniFact::shownValue() const
{
    return elidedToFit(m_value, m_valueWidth, factValueFont(), valueRect().width());
}

QSize MiniFact::sizeHint() const
{
    // Wide enough for the label and the uncut value. The height is that of the minimum size, as
    // the text stays on two lines at any width.
    return {qMax(m_labelWidth, m_valueWidth) + 2 * kFactPadX, m_minimumSize.height()};
}

QSize MiniFact::minimumSizeHint() const
{
    return m_minimumSize;
}

bool MiniFact::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        // The full value is offered only while it is cut and the pointer is over it. Passing
        // valueRect() along makes Qt hide the tooltip once the pointer leaves that area.
        if (m_valueWidth > valueRect().width() && valueRect().contains(help->pos()))
            QToolTip::showText(help->globalPos(), plainToolTip(m_value), this, valueRect());
        else {
            // An ignored tooltip event goes on to the parent widget, which can then show a tooltip
            // of its own.
            QToolTip::hideText();
            event->ignore();
        }
        return true;
    }
    return QWidget::event(event);
}

void MiniFact::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(tinted(brand::slate, 0.07));
    painter.drawRoundedRect(QRectF(rect()), kFactRadius, kFactRadius);
    painter.setFont(factLabelFont());
    painter.setPen(mutedText());
    painter.drawText(labelRect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_label);
    painter.setFont(factValueFont());
    painter.setPen(QColor::fromRgba(brand::text));
    painter.drawText(
        valueRect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shownValue());
}

StoreBenchmarkCard::StoreBenchmarkCard(const StoreBenchmarkResult &result, QWidget *parent)
    : SectionCard(result.store.name(), QString(), parent)
    , m_badge(new RatingBadge(result.overallRating()))
{
    setObjectName(QStringLiteral("benchmarkStoreCard"));
    setProperty("storeId", result.store.id);
    attachStoreDrillDown(this, result.store.id);
    // A store without a profile still gets a card; only the subtitle changes to a fixed text.
    setSubtitle(result.profile
                    ? result.profile->uf + QStringLiteral(" - ") + result.profile->segmento
                    : QStringLiteral("Perfil operacional nao configurado"));
    setTrailing(m_badge);

    // The facts flow in the card's own layout: no widget of their own.
    auto *flow = new FlowLayout(nullptr, 10);
    flow->setObjectName(QStringLiteral("benchmarkFacts"));
    // The card is given as parent here because the flow layout belongs to no widget until it is
    // added to the content layout below.
    m_facts = {new MiniFact(QStringLiteral("Vendas"), formatBrazilianCurrency(result.sales), this),
               new MiniFact(QStringLiteral("Cupons"), formatBrazilianNumber(result.orders), this),
               new MiniFact(QStringLiteral("Dias"), QString::number(result.days), this)};
    for (MiniFact *fact : std::as_const(m_facts))
        flow->addWidget(fact);
    contentLayout()->addLayout(flow);

    auto *rows = new QVBoxLayout;
    rows->setSpacing(10);
    for (const MetricAssessment &assessment : result.assessments()) {
        auto *row = new AssessmentRow(assessment, this);
        m_rows.append(row);
        rows->addWidget(row);
    }
    contentLayout()->addLayout(rows);
    // Takes up the spare height, so that facts and rows stay together at the top when the grid
    // fixes the card's height.
    contentLayout()->addStretch(1);
    // Laid out for a wide card until the card has its width: the usual case,
    // in which the first layout is the only one.
    for (MiniFact *fact : std::as_const(m_facts))
        fact->setFixedWidth(kFactWidth);
}

// A card goes through several widths while its layout settles (a child's
// default 100 px first): the facts and rows follow the width it has once the
// event loop has turned, so they change form only for a width the card keeps.
void StoreBenchmarkCard::resizeEvent(QResizeEvent *event)
{
    SectionCard::resizeEvent(event);
    if (m_widthQueued)
        return;
    // One queued call serves every resize that arrives before it runs. Widths of 100, 520 and 500
    // in one turn lead to a single applyWidth(500), because width() is read when the call runs.
    m_widthQueued = true;
    // With the card as context object, Qt drops the queued call if the card is destroyed first.
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_widthQueued = false;
            applyWidth(width());
        },
        Qt::QueuedConnection);
}

void StoreBenchmarkCard::applyWidth(int width)
{
    // Setting the widths below can lay the card out again and bring another resize; an unchanged
    // width ends that round here. The starting value of -1 lets the first real width through.
    if (width == m_formWidth)
        return;
    m_formWidth = width;
    const bool compact = width < kCompactBelow;
    // Two facts share the width with the flow's gap of 10 between them: a card 340 wide gives 165
    // each. At 100 the result would be 45, so the lower limit of 60 applies.
    const int factWidth = compact ? qMax(60, (width - 10) / 2) : kFactWidth;
    for (MiniFact *fact : std::as_const(m_facts))
        fact->setFixedWidth(factWidth);
    for (AssessmentRow *row : std::as_const(m_rows))
        row->setCompact(compact);
}

StoreBenchmarkGrid::StoreBenchmarkGrid(const QList<StoreBenchmarkResult> &results, QWidget *parent)
    : QWidget(parent)
    , m_grid(new QGridLayout(this))
{
    setObjectName(QStringLiteral("benchmarkStoreGrid"));
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setSpacing(kSpacing);
    for (const StoreBenchmarkResult &result : results)
        m_cards.append(new StoreBenchmarkCard(result, this));
    // Places the cards for the first time: m_columns is still 0, which matches no column count, so
    // arrange() can't return early.
    arrange(columnsFor(width()));
}

void StoreBenchmarkGrid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    arrange(columnsFor(event->size().width()));
}

void StoreBenchmarkGrid::arrange(int columns)
{
    // A resize from 1100 to 1300 keeps two columns and ends here, without touching the layout.
    if (columns == m_columns)
        return;
    m_columns = columns;
    // Takes the cards out of their old cells only; they remain children of the grid and are placed
    // again below.
    for (StoreBenchmarkCard *card : std::as_const(m_cards))
        m_grid->removeWidget(card);
    // The layout remembers its second column even when that is empty. Without a stretch of 0 it
    // would still claim half the width in the one-column form.
    for (int column = 0; column < 2; ++column)
        m_grid->setColumnStretch(column, column < columns ? 1 : 0);
    for (qsizetype i = 0; i < m_cards.size(); ++i) {
        StoreBenchmarkCard *card = m_cards.at(i);
        // setFixedHeight() sets both the minimum and the maximum, so the one-column form has to
        // undo both to let a card take its natural height.
        if (columns == 2)
            card->setFixedHeight(kCardHeight);
        else {
            card->setMinimumHeight(0);
            card->setMaximumHeight(QWIDGETSIZE_MAX);
        }
        // Fills row by row: with two columns, card 3 goes to row 1, column 1; with one column, to
        // row 3, column 0.
        m_grid->addWidget(card, int(i / columns), int(i % columns));
    }
}

} // namespace orvex::detail

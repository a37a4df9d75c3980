#include "features/dashboard/presentation/screens/benchmark/store_benchmark_card.h"

#include "core/formatters/number_formatters.h"
#include "core/theme/app_theme.h"
#include "core/theme/text_style.h"
#include "core/ui/elided_label.h"
#include "core/ui/flow_layout.h"
#include "core/ui/icon_tile.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace orvex::detail {

namespace {

constexpr int kValueMaxWidth = 126;
constexpr int kBadgeHeight = 26;

QColor mutedText()
{
    return QColor::fromRgba(brand::slate);
}

QLabel *label(const QString &text, int size, int weight, const QColor &color, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setStyleSheet(textStyle(size, weight, color));
    return l;
}

// A label that wraps onto at most `lines` lines.
QLabel *wrappedLabel(
    const QString &text, int size, int weight, const QColor &color, int lines, QWidget *parent)
{
    auto *l = label(text, size, weight, color, parent);
    l->setWordWrap(true);
    l->setMaximumHeight(
        lines * QFontMetrics(AppTheme::font(size, QFont::Weight(weight))).lineSpacing() + 2);
    return l;
}

} // namespace

RatingBadge::RatingBadge(BenchmarkRating rating, QWidget *parent)
    : QWidget(parent)
    , m_rating(rating)
{
    setObjectName(QStringLiteral("benchmarkRatingBadge"));
    setFixedHeight(kBadgeHeight);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(text());
}

QString RatingBadge::text() const
{
    return benchmarkRatingLabel(m_rating);
}

QSize RatingBadge::sizeHint() const
{
    const QFontMetrics metrics(AppTheme::font(typeSize::small, QFont::Bold));
    return {metrics.horizontalAdvance(text()) + 24, kBadgeHeight};
}

void RatingBadge::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor color = benchmarkRatingColor(m_rating);
    QColor fill = color;
    fill.setAlphaF(0.14f);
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
{
    setObjectName(QStringLiteral("benchmarkMiniFact"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(10, 8, 10, 8);
    column->setSpacing(2);
    column->addWidget(label(labelText, typeSize::small, 500, mutedText(), this));
    m_value = new ElidedLabel(value, this);
    m_value->setObjectName(QStringLiteral("benchmarkMiniFactValue"));
    m_value->setStyleSheet(textStyle(typeSize::body, 700, QColor::fromRgba(brand::text)));
    column->addWidget(m_value);
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("#benchmarkMiniFact { background: %1; border-radius: 10px; }")
                      .arg(cssColor(brand::slate, 0.07)));
}

QString MiniFact::value() const
{
    return m_value->text();
}

AssessmentRow::AssessmentRow(const MetricAssessment &assessment, QWidget *parent)
    : QWidget(parent)
    , m_assessment(assessment)
{
    setObjectName(QStringLiteral("benchmarkAssessmentRow"));
    auto *holder = new QVBoxLayout(this);
    holder->setContentsMargins(12, 10, 12, 10);
    build();
}

void AssessmentRow::setCompact(bool compact)
{
    if (m_built && compact == m_compact)
        return;
    m_compact = compact;
    build();
}

void AssessmentRow::build()
{
    m_built = true;
    delete m_content;
    m_content = new QWidget(this);
    layout()->addWidget(m_content);

    const QColor color = benchmarkRatingColor(m_assessment.rating);
    const QString ratingText = benchmarkRatingLabel(m_assessment.rating);
    auto *tile =
        new IconTile(m_assessment.icon, color, tinted(color.rgba(), 0.14), 36, 20, m_content);
    tile->setObjectName(QStringLiteral("benchmarkAssessmentIcon"));
    auto *name = new ElidedLabel(m_assessment.label, m_content);
    name->setObjectName(QStringLiteral("benchmarkAssessmentLabel"));
    name->setStyleSheet(textStyle(typeSize::body, 700, QColor::fromRgba(brand::text)));
    auto *rating = label(ratingText, typeSize::small, 700, color, m_content);
    rating->setObjectName(QStringLiteral("benchmarkAssessmentRating"));

    if (!m_compact) {
        auto *row = new QHBoxLayout(m_content);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(12);
        row->addWidget(tile, 0, Qt::AlignVCenter);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(name);
        auto *reference = new ElidedLabel(m_assessment.reference, m_content);
        reference->setObjectName(QStringLiteral("benchmarkAssessmentReference"));
        reference->setStyleSheet(textStyle(typeSize::small, 400, mutedText()));
        texts->addWidget(reference);
        row->addLayout(texts, 1);
        auto *right = new QVBoxLayout;
        right->setSpacing(2);
        auto *value = wrappedLabel(
            m_assessment.value, typeSize::body, 700, QColor::fromRgba(brand::text), 2, m_content);
        value->setObjectName(QStringLiteral("benchmarkAssessmentValue"));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // As wide as the text up to the limit, so that short values stay on one line.
        const QFontMetrics valueMetrics(AppTheme::font(typeSize::body, QFont::Bold));
        value->setFixedWidth(
            qMin(kValueMaxWidth, valueMetrics.horizontalAdvance(m_assessment.value) + 4));
        rating->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        right->addWidget(value, 0, Qt::AlignRight);
        right->addWidget(rating, 0, Qt::AlignRight);
        row->addLayout(right);
        return;
    }

    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto *line = new QHBoxLayout;
    line->setSpacing(10);
    tile->setSizes(30, 18);
    line->addWidget(tile, 0, Qt::AlignVCenter);
    line->addWidget(name, 1);
    line->addWidget(rating);
    column->addLayout(line);
    auto *reference =
        wrappedLabel(m_assessment.reference, typeSize::small, 400, mutedText(), 2, m_content);
    reference->setObjectName(QStringLiteral("benchmarkAssessmentReference"));
    column->addWidget(reference);
    auto *value =
        label(m_assessment.value, typeSize::body, 700, QColor::fromRgba(brand::text), m_content);
    value->setObjectName(QStringLiteral("benchmarkAssessmentValue"));
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    column->addWidget(value);
}

void AssessmentRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor color = benchmarkRatingColor(m_assessment.rating);
    QColor fill = color;
    fill.setAlphaF(0.05f);
    QColor border = color;
    border.setAlphaF(0.18f);
    painter.setPen(QPen(border, 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

StoreBenchmarkCard::StoreBenchmarkCard(const StoreBenchmarkResult &result, QWidget *parent)
    : SectionCard(result.store.name(), QString(), parent)
    , m_badge(new RatingBadge(result.overallRating()))
{
    setObjectName(QStringLiteral("benchmarkStoreCard"));
    setProperty("storeId", result.store.id);
    setSubtitle(result.profile
                    ? result.profile->uf + QStringLiteral(" - ") + result.profile->segmento
                    : QStringLiteral("Perfil operacional nao configurado"));
    setTrailing(m_badge);

    auto *facts = new QWidget(this);
    facts->setObjectName(QStringLiteral("benchmarkFacts"));
    auto *flow = new FlowLayout(facts, 10);
    flow->setContentsMargins(0, 0, 0, 0);
    m_facts = {new MiniFact(QStringLiteral("Vendas"), formatBrazilianCurrency(result.sales), facts),
               new MiniFact(QStringLiteral("Cupons"), formatBrazilianNumber(result.orders), facts),
               new MiniFact(QStringLiteral("Dias"), QString::number(result.days), facts)};
    for (MiniFact *fact : std::as_const(m_facts))
        flow->addWidget(fact);
    contentLayout()->addWidget(facts);

    auto *rows = new QVBoxLayout;
    rows->setSpacing(10);
    for (const MetricAssessment &assessment : result.assessments()) {
        auto *row = new AssessmentRow(assessment, this);
        m_rows.append(row);
        rows->addWidget(row);
    }
    contentLayout()->addLayout(rows);
    contentLayout()->addStretch(1);
    applyWidth(width());
}

// A card goes through several widths while its layout settles (a child's
// default 100 px first): the rows follow the width it has once the event loop
// has turned, so they are rebuilt only for a width the card keeps.
void StoreBenchmarkCard::resizeEvent(QResizeEvent *event)
{
    SectionCard::resizeEvent(event);
    if (m_widthQueued)
        return;
    m_widthQueued = true;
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
    if (width == m_formWidth)
        return;
    m_formWidth = width;
    const bool compact = width < kCompactBelow;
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
    arrange(columnsFor(width()));
}

void StoreBenchmarkGrid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    arrange(columnsFor(event->size().width()));
}

void StoreBenchmarkGrid::arrange(int columns)
{
    if (columns == m_columns)
        return;
    m_columns = columns;
    for (StoreBenchmarkCard *card : std::as_const(m_cards))
        m_grid->removeWidget(card);
    for (int column = 0; column < 2; ++column)
        m_grid->setColumnStretch(column, column < columns ? 1 : 0);
    for (qsizetype i = 0; i < m_cards.size(); ++i) {
        StoreBenchmarkCard *card = m_cards.at(i);
        if (columns == 2)
            card->setFixedHeight(kCardHeight);
        else {
            card->setMinimumHeight(0);
            card->setMaximumHeight(QWIDGETSIZE_MAX);
        }
        m_grid->addWidget(card, int(i / columns), int(i % columns));
    }
}

} // namespace orvex::detail

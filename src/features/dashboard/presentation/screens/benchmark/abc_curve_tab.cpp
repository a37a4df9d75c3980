/*
 * Draws the classified products as a stack of collapsible sections inside a sideways scrolling
 * frame, with a filter button above. The tab's rebuild asks abcGroups for the groups, drops the
 * empty ones and creates either a grid or a banner. Opening a section builds its product table and
 * emits a signal, from which the grid records the position and resizes its box; the frame then
 * asks the layout around it for the new height. Groups carry pointers into the dashboard data, so
 * the tab's shared pointer has to outlive its sections.
 */
#include "features/dashboard/presentation/screens/benchmark/abc_curve_tab.h"

#include "core/formatters/number_formatters.h"
#include "core/theme/app_theme.h"
#include "core/ui/material_icon.h"
#include "core/ui/status_banner.h"
#include "features/dashboard/presentation/screens/benchmark/abc_product_table.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace orvex::detail {

namespace {

constexpr int kStripe = 4;
constexpr int kSectionRadius = 10;

QColor withAlpha(QColor color, double alpha)
{
    color.setAlphaF(float(alpha));
    return color;
}

// A rectangle with only the chosen corners rounded.
QPainterPath roundedPath(const QRectF &r, bool roundTop, bool roundBottom, qreal radius)
{
    // A radius of 0 puts both ends of the curve on the corner itself, which leaves it square.
    const qreal top = roundTop ? radius : 0;
    const qreal bottom = roundBottom ? radius : 0;
    QPainterPath path;
    path.moveTo(r.left() + top, r.top());
    path.lineTo(r.right() - top, r.top());
    path.quadTo(r.right(), r.top(), r.right(), r.top() + top);
    path.lineTo(r.right(), r.bottom() - bottom);
    path.quadTo(r.right(), r.bottom(), r.right() - bottom, r.bottom());
    path.lineTo(r.left() + bottom, r.bottom());
    path.quadTo(r.left(), r.bottom(), r.left(), r.bottom() - bottom);
    path.lineTo(r.left(), r.top() + top);
    path.quadTo(r.left(), r.top(), r.left() + top, r.top());
    path.closeSubpath();
    return path;
}

// The chevron of a section's header.
class Chevron : public QWidget
{
public:
    Chevron(const QColor &color, QWidget *parent)
        : QWidget(parent)
        , m_color(color)
    {
        setFixedSize(28, 28);
        // Mouse events pass through to the header, so a click on the arrow toggles the section
        // like one beside it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    void setOpen(bool open)
    {
        m_open = open;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        paintIcon(painter,
                  QRectF(rect()),
                  m_open ? QStringLiteral("expand_less") : QStringLiteral("expand_more"),
                  m_color);
    }

private:
    QColor m_color;
    bool m_open = false;
};

} // namespace

AbcSummaryTable::AbcSummaryTable(const AbcCurveGroup &group, QWidget *parent)
    : QWidget(parent)
    , m_color(detail::abcLevelColor(group.level))
    , m_title(QStringLiteral("Classe ") + group.level + QStringLiteral(" - ") +
              formatBrazilianPercent(group.cumulative, 0))
{
    setObjectName(QStringLiteral("abcSummaryTable"));
    const AbcCurveSummary s = group.summary();
    // The widths are in pixels and add up to 440; with the frame the table is 442 wide.
    m_cells = {{QStringLiteral("SKUs"), formatBrazilianNumber(double(group.entries.size())), 62},
               {QStringLiteral("Venda"), formatBrazilianCurrency(s.sales), 112},
               {QStringLiteral("CMV"), formatBrazilianCurrency(s.cost), 92},
               {QStringLiteral("Lucro"), formatBrazilianCurrency(s.profit), 96},
               {QStringLiteral("Margem"), formatBrazilianPercent(s.margin, 1), 78}};
    // Needs m_cells filled first, because the width is summed from it. The height comes to 2 + 24
    // + 24 + 30 = 80. The qualified name marks that no override in a subclass is reached from a
    // constructor.
    setFixedSize(AbcSummaryTable::sizeHint());
    setAccessibleName(m_title);
}

QSize AbcSummaryTable::sizeHint() const
{
    int width = 2; // the frame
    for (const AbcSummaryCell &cell : m_cells)
        width += cell.width;
    return {width, 2 + kStripHeight + kHeaderHeight + kValueHeight};
}

void AbcSummaryTable::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel inwards, so the one pixel outline falls on pixel centres and stays sharp and
    // inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath frame;
    frame.addRoundedRect(box, 8, 8);
    painter.fillPath(frame, palette().color(QPalette::Base));
    painter.save();
    // The clip cuts the coloured bands to the rounded corners. It is lifted before the outline is
    // drawn, as it would otherwise cut off the outer half of that line.
    painter.setClipPath(frame);
    painter.fillRect(QRectF(0, 0, width(), kStripHeight + 1), m_color);
    painter.fillRect(QRectF(0, kStripHeight + 1, width(), kHeaderHeight), withAlpha(m_color, 0.08));
    painter.restore();
    painter.setPen(QPen(withAlpha(m_color, 0.38), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(frame);

    painter.setPen(Qt::white);
    painter.setFont(AppTheme::font(typeSize::small, QFont::Bold));
    painter.drawText(
        QRect(10, 1, width() - 20, kStripHeight), Qt::AlignLeft | Qt::AlignVCenter, m_title);

    const QFont headerFont = AppTheme::font(11, QFont::Bold);
    const QFont valueFont = AppTheme::font(typeSize::small, QFont::Bold);
    // Measured with the font the values are drawn in; other metrics would shorten the text too
    // early or too late.
    const QFontMetrics valueMetrics(valueFont);
    // Starts after the left frame line and moves on by each full cell width. The text keeps 6
    // pixels free on both sides, so a cell 62 wide leaves 50 for it.
    int x = 1;
    const int headerTop = 1 + kStripHeight;
    const int valueTop = headerTop + kHeaderHeight;
    for (qsizetype i = 0; i < m_cells.size(); ++i) {
        const AbcSummaryCell &cell = m_cells.at(i);
        const QRect header(x + 6, headerTop, cell.width - 12, kHeaderHeight);
        const QRect value(x + 6, valueTop, cell.width - 12, kValueHeight);
        painter.setFont(headerFont);
        painter.setPen(QColor::fromRgba(brand::slate));
        painter.drawText(header, Qt::AlignLeft | Qt::AlignVCenter, cell.label);
        painter.setFont(valueFont);
        painter.setPen(QColor::fromRgba(brand::text));
        painter.drawText(value,
                         Qt::AlignLeft | Qt::AlignVCenter,
                         valueMetrics.elidedText(cell.value, Qt::ElideRight, value.width()));
        // The line stands at the left edge of its cell, so the first cell goes without one.
        if (i > 0) {
            painter.setPen(QPen(withAlpha(m_color, 0.22), 1));
            painter.drawLine(QPointF(x + 0.5, headerTop + 4), QPointF(x + 0.5, height() - 5));
        }
        x += cell.width;
    }
}

AbcCurveSection::AbcCurveSection(const AbcCurveGroup &group, bool first, bool last, QWidget *parent)
    : QWidget(parent)
    , m_group(group)
    , m_first(first)
    , m_last(last)
    , m_header(new QWidget(this))
    , m_chevron(new Chevron(detail::abcLevelColor(group.level), m_header))
    , m_summary(new AbcSummaryTable(group, m_header))
    , m_column(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("abcSection") + group.level);
    m_header->setObjectName(QStringLiteral("abcSectionHeader"));
    m_header->setCursor(Qt::PointingHandCursor);
    // Without focus the header would get no key presses, and eventFilter could not open the
    // section from the keyboard.
    m_header->setFocusPolicy(Qt::StrongFocus);
    m_header->setAccessibleName(m_summary->title());
    // The header is a plain QWidget, so its clicks and keys are handled in this section's
    // eventFilter.
    m_header->installEventFilter(this);
    auto *row = new QHBoxLayout(m_header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(m_summary);
    row->addStretch(1);
    row->addWidget(m_chevron, 0, Qt::AlignVCenter);

    // The left margin leaves the 4 pixel stripe free and adds the same 12 as on the right.
    m_column->setContentsMargins(kStripe + 12, 10, 12, 10);
    m_column->setSpacing(10);
    m_column->addWidget(m_header);
}

void AbcCurveSection::setExpanded(bool expanded)
{
    // The signal goes out on a real change only; asking for the current state does nothing.
    if (expanded == m_expanded)
        return;
    m_expanded = expanded;
    // A section that is never opened never pays for its table. Once built, the table is only shown
    // and hidden.
    if (expanded && !m_table) {
        m_table = new AbcProductTable(m_group.entries, this);
        m_column->addWidget(m_table, 0, Qt::AlignLeft);
    }
    if (m_table)
        m_table->setVisible(expanded);
    // m_chevron is declared as a QWidget because Chevron is known only inside this source file;
    // the constructor puts nothing else there.
    static_cast<Chevron *>(m_chevron)->setOpen(expanded);
    // Sent last, so a listener that measures the section finds the table already shown or hidden.
    emit expandedChanged(expanded);
}

bool AbcCurveSection::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_header) {
        if (event->type() == QEvent::MouseButtonRelease) {
            setExpanded(!m_expanded);
            // The event counts as handled and goes no further. Keys other than Space, Return and
            // Enter fall through, so Tab still moves the focus.
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
                setExpanded(!m_expanded);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void AbcCurveSection::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor color = detail::abcLevelColor(m_group.level);
    // Only the first section rounds its top and only the last its bottom, so the stack reads as
    // one surface; a single section rounds both.
    const QPainterPath path =
        roundedPath(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_first, m_last, kSectionRadius);
    painter.fillPath(path, palette().color(QPalette::Base));
    painter.save();
    painter.setClipPath(path);
    // Reaches to 4.5 because the outline starts at 0.5, which leaves 4 pixels of colour inside.
    // The clip bends the stripe around rounded corners.
    painter.fillRect(QRectF(0, 0, kStripe + 0.5, height()), color);
    painter.restore();
    painter.setPen(QPen(withAlpha(color, 0.22), 1));
    painter.drawPath(path);
}

HorizontalScrollFrame::HorizontalScrollFrame(QWidget *content, QWidget *parent)
    : QScrollArea(parent)
{
    setObjectName(QStringLiteral("abcHorizontalScroll"));
    // The content keeps its own size instead of being fitted to the viewport; that is what lets it
    // be wider than the frame and scroll.
    setWidgetResizable(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    // The fixed vertical policy holds the frame to the height of sizeHint. With the vertical bar
    // off, a lower frame would cut content out of reach.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    horizontalScrollBar()->setStyleSheet(
        QStringLiteral("QScrollBar:horizontal { height: 10px; background: %1; border-radius: 5px;"
                       " margin-top: 2px; }"
                       " QScrollBar::handle:horizontal { background: %2; border-radius: 4px;"
                       " min-width: 48px; }"
                       " QScrollBar::add-line:horizontal, QScrollBar::sub-line:horizontal"
                       " { width: 0; }"
                       " QScrollBar::add-page:horizontal, QScrollBar::sub-page:horizontal"
                       " { background: transparent; }")
            .arg(cssColor(brand::slate, 0.08), cssColor(brand::slate, 0.45)));
    // The scroll area takes ownership of the content here.
    setWidget(content);
    content->installEventFilter(this);
    // Gives the content its first size, from which sizeHint is computed.
    content->adjustSize();
}

QSize HorizontalScrollFrame::sizeHint() const
{
    const QWidget *content = widget();
    // The bar is always shown, so its height is always added; otherwise it would cover the bottom
    // of the content.
    const int height =
        (content ? content->height() : 0) + horizontalScrollBar()->sizeHint().height();
    return {content ? content->width() : 0, height};
}

QSize HorizontalScrollFrame::minimumSizeHint() const
{
    // The width may shrink to 120, as the rest can be scrolled to, but the height may not shrink
    // at all.
    return {120, sizeHint().height()};
}

bool HorizontalScrollFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == widget() && event->type() == QEvent::LayoutRequest) {
        // Resized to its own height here, since the scroll area does not do it.
        widget()->adjustSize();
        // Makes the surrounding layout read sizeHint again, now that the content's height may have
        // changed.
        updateGeometry();
    }
    return QScrollArea::eventFilter(watched, event);
}

AbcCurveClassGrid::AbcCurveClassGrid(const QList<AbcCurveGroup> &groups,
                                     const QSet<int> &openPositions,
                                     QWidget *parent)
    : HorizontalScrollFrame(new QWidget, parent)
    , m_box(widget())
{
    setObjectName(QStringLiteral("abcClassGrid"));
    m_box->setObjectName(QStringLiteral("abcClassBox"));
    auto *column = new QVBoxLayout(m_box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (qsizetype i = 0; i < groups.size(); ++i) {
        auto *section = new AbcCurveSection(groups.at(i), i == 0, i == groups.size() - 1, m_box);
        const int position = int(i);
        // m_open is written only from this signal, so it follows clicks, keys and setExpanded
        // calls alike. The position is captured by value because the loop variable changes.
        connect(section, &AbcCurveSection::expandedChanged, this, [this, position](bool open) {
            if (open)
                m_open.insert(position);
            else
                m_open.remove(position);
            updateBox();
        });
        m_sections.append(section);
        column->addWidget(section);
    }
    // Runs after the connections are made, so that opening a section here also enters it in
    // m_open. Positions beyond the list are skipped: with three sections left, an earlier position
    // 4 is dropped.
    for (int position : openPositions) {
        if (position >= 0 && position < m_sections.size())
            m_sections.at(position)->setExpanded(true);
    }
    // Still needed when no section was opened above, since then no signal has set the closed
    // width.
    updateBox();
}

int AbcCurveClassGrid::boxWidth() const
{
    return m_box->width();
}

void AbcCurveClassGrid::updateBox()
{
    // Width first, then adjustSize, so the height is worked out for the new width.
    m_box->setFixedWidth(m_open.isEmpty() ? kClosedWidth : kOpenWidth);
    m_box->adjustSize();
    updateGeometry();
}

AbcCurveTab::AbcCurveTab(std::shared_ptr<const DashboardData> data,
                         const AbcCurveSettings &settings,
                         bool negativesOnly,
                         QWidget *parent)
    : QWidget(parent)
    , m_data(std::move(data))
    , m_settings(settings)
    , m_negativesOnly(negativesOnly)
    , m_chip(new QPushButton(QStringLiteral("Negativos"), this))
    , m_column(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("benchmarkAbcTab"));
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(14);

    m_chip->setObjectName(QStringLiteral("abcNegativesChip"));
    m_chip->setCheckable(true);
    // Set before toggled is connected, so the starting state neither rebuilds the content nor
    // tells listeners of a change.
    m_chip->setChecked(m_negativesOnly);
    m_chip->setCursor(Qt::PointingHandCursor);
    m_chip->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_chip->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %3;"
                       " border-radius: 8px; padding: 0 14px 0 10px; min-height: 34px;"
                       " font-weight: 600; }"
                       " QPushButton:hover { background: %4; }"
                       " QPushButton:checked { background: %5; color: %6; border-color: %6; }")
            .arg(cssColor(brand::surface),
                 cssColor(brand::text),
                 cssColor(brand::border),
                 cssColor(brand::slate, 0.06),
                 cssColor(brand::red, 0.10),
                 cssColor(brand::red)));
    auto updateChipIcon = [this] {
        m_chip->setIcon(icon(QStringLiteral("trending_down"),
                             QColor::fromRgba(m_chip->isChecked() ? brand::red : brand::slate)));
    };
    // Called once by hand, because the initial setChecked came before the connection.
    updateChipIcon();
    connect(m_chip, &QPushButton::toggled, this, [this, updateChipIcon](bool checked) {
        updateChipIcon();
        // Stored before rebuild, which reads it, and announced only afterwards, so listeners find
        // the new content in place.
        m_negativesOnly = checked;
        rebuild();
        emit negativesOnlyChanged(checked);
    });
    m_column->addWidget(m_chip, 0, Qt::AlignLeft);
    rebuild();
}

void AbcCurveTab::rebuild()
{
    // A new list of sections keeps open the positions that were open.
    const QSet<int> open = m_grid ? m_grid->openPositions() : QSet<int>();
    // Does nothing on the first call, when the pointer is still null. Grid and banner are reset
    // right after, as one of them pointed to the deleted widget.
    delete m_content;
    m_grid = nullptr;
    m_banner = nullptr;

    const QList<AbcCurveProduct> &products = m_data->abcCurve.products;
    if (products.isEmpty()) {
        m_banner = new StatusBanner(
            QStringLiteral("Nenhum produto vendido no periodo selecionado."), StatusTone::info);
        m_content = m_banner;
    } else {
        QList<AbcCurveGroup> shown;
        for (const AbcCurveGroup &group :
             detail::abcGroups(products, m_settings, m_negativesOnly)) {
            // Checked before the grid is made, so the first and last positions, and with them the
            // rounded corners, go to sections that are really shown.
            if (!group.entries.isEmpty())
                shown.append(group);
        }
        // Products exist at this point, so an empty list means the negatives filter removed them
        // all.
        if (shown.isEmpty()) {
            m_banner = new StatusBanner(
                QStringLiteral("Nenhum produto com lucro negativo no periodo."), StatusTone::info);
            m_content = m_banner;
        } else {
            m_grid = new AbcCurveClassGrid(shown, open);
            m_content = m_grid;
        }
    }
    if (m_banner)
        m_banner->setObjectName(QStringLiteral("abcBanner"));
    // The grid or banner was created without a parent; adding it to the layout makes it a child of
    // the tab, which then owns it.
    m_column->addWidget(m_content);
}

} // namespace orvex::detail

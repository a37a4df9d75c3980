/*
 * Draws company groups as clickable cards and lays them out in a grid whose height follows from
 * its width. setGroups replaces the cards and wires each click to the caller's callback, then
 * _place positions them, as it does again on each resize. Column count and cell height come from
 * the same two static functions in heightForWidth and in _place, so the height asked of the layout
 * matches the rows that are placed.
 */
#include "features/context/presentation/company_group_card.h"

#include "core/theme/app_theme.h"
#include "core/ui/material_icon.h"
#include "core/ui/plain_text.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace orvex {

namespace {
// Enters the cell width, the total height and the positions alike; they agree because they share
// it.
constexpr int kGap = 12;
} // namespace

CompanyGroupCard::CompanyGroupCard(const CompanyGroupAccess &group, QWidget *parent)
    : QAbstractButton(parent)
    , m_group(group)
{
    setObjectName(QStringLiteral("companyGroupCard"));
    setCursor(Qt::PointingHandCursor);
    // paintEvent draws displayName() itself, so this text is not what appears on the card.
    setText(displayName());
    setToolTip(plainToolTip(displayName()));
    setAccessibleName(displayName());
}

QString CompanyGroupCard::displayName() const
{
    // A name of nothing but spaces counts as missing; any other is returned untrimmed.
    return m_group.name.trimmed().isEmpty() ? m_group.id : m_group.name;
}

QString CompanyGroupCard::storeCountText(qsizetype count)
{
    // The singular is for exactly one store: zero reads "0 lojas habilitadas".
    if (count == 1)
        return QStringLiteral("1 loja habilitada");
    return QString::number(count) + QStringLiteral(" lojas habilitadas");
}

void CompanyGroupCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel inwards, so the outline's one-pixel stroke lies on whole pixels and is not cut
    // at the widget's edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(box, radius::card, radius::card);
    const bool hot = isEnabled() && (underMouse() || hasFocus());
    painter.fillPath(path, QColor(255, 255, 255, isEnabled() ? 245 : 180));
    painter.setPen(
        QPen(hot ? QColor::fromRgba(brand::teal) : tinted(brand::slate, 0.25), hot ? 1.5 : 1));
    painter.drawPath(path);

    // At least 12 pixels stay free above and below: a card 120 high gets the full 48, one 60 high
    // gets 36.
    const qreal tile = qMin<qreal>(48, height() - 24);
    const QRectF tileRect(16, (height() - tile) / 2, tile, tile);
    QPainterPath tilePath;
    tilePath.addRoundedRect(tileRect, 12, 12);
    painter.fillPath(tilePath, tinted(brand::teal, 0.12));
    const QColor iconColor =
        isEnabled() ? QColor::fromRgba(brand::teal) : QColor::fromRgba(brand::slate);
    paintIcon(painter, tileRect.adjusted(12, 12, -12, -12), QStringLiteral("business"), iconColor);

    const qreal textLeft = tileRect.right() + 14;
    // The text ends 48 pixels from the right edge and the arrow starts at 40, which leaves 8
    // between them.
    const qreal textWidth = width() - textLeft - 48;
    const QFont nameFont = AppTheme::font(typeSize::cardTitle, QFont::Bold);
    const QFont countFont = AppTheme::font(typeSize::small + 1);
    const QFontMetrics nameMetrics(nameFont);
    const QFontMetrics countMetrics(countFont);
    // Both lines and the 4 pixels between them are centred as one block.
    const qreal block = nameMetrics.height() + 4 + countMetrics.height();
    const qreal top = (height() - block) / 2;
    painter.setFont(nameFont);
    painter.setPen(isEnabled() ? QColor::fromRgba(brand::text) : QColor::fromRgba(brand::slate));
    painter.drawText(QRectF(textLeft, top, textWidth, nameMetrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     nameMetrics.elidedText(displayName(), Qt::ElideRight, int(textWidth)));
    painter.setFont(countFont);
    painter.setPen(QColor::fromRgba(brand::slate));
    painter.drawText(
        QRectF(textLeft, top + nameMetrics.height() + 4, textWidth, countMetrics.height()),
        Qt::AlignLeft | Qt::AlignVCenter,
        storeCountText(m_group.stores.size()));
    paintIcon(painter,
              QRectF(width() - 40, (height() - 24) / 2.0, 24, 24),
              QStringLiteral("arrow_forward"),
              isEnabled() ? QColor::fromRgba(brand::teal) : tinted(brand::slate, 0.6));
}

CompanyGroupGrid::CompanyGroupGrid(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("companyGroupGrid"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void CompanyGroupGrid::setGroups(const QList<CompanyGroupAccess> &groups,
                                 const std::function<void(const CompanyGroupAccess &)> &onSelect)
{
    // The old cards go at once, so pointers obtained earlier from cards() are no longer valid
    // after this call.
    qDeleteAll(m_cards);
    m_cards.clear();
    for (const CompanyGroupAccess &group : groups) {
        auto *card = new CompanyGroupCard(group, this);
        // Callback and group are captured by value, because the arguments may be gone by the time
        // of the click.
        connect(card, &QAbstractButton::clicked, this, [onSelect, group] { onSelect(group); });
        // No layout manages the cards, and a child added to a visible parent stays hidden until it
        // is shown.
        card->show();
        m_cards << card;
    }
    // The number of rows may have changed, so the layout has to ask for the height again. Placing
    // right away covers the case where the grid keeps its size and gets no resize event.
    updateGeometry();
    _place();
}

int CompanyGroupGrid::cellHeightFor(int width)
{
    const int columns = columnsFor(width);
    // Width 760 gives two cells of (760 - 12) / 2 = 374, hence a height of 374 / 2.8, rounded to
    // 134.
    const qreal cellWidth = (width - (columns - 1) * kGap) / qreal(columns);
    return qRound(cellWidth / (columns == 2 ? 2.8 : 3.4));
}

int CompanyGroupGrid::heightForWidth(int width) const
{
    const int columns = columnsFor(width);
    // Rounds up: five cards in two columns make (5 + 1) / 2 = 3 rows. Without the zero case below,
    // an empty grid would ask for -12, one gap less than none.
    const int rows = int((m_cards.size() + columns - 1) / columns);
    return rows == 0 ? 0 : rows * cellHeightFor(width) + (rows - 1) * kGap;
}

QSize CompanyGroupGrid::sizeHint() const
{
    // 600 is below the two-column limit, so the hint is that of a single column.
    return {600, heightForWidth(600)};
}

void CompanyGroupGrid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    _place();
}

void CompanyGroupGrid::_place()
{
    const int columns = columnsFor(width());
    // Whole pixels: at width 761 both cells are 374 wide and one pixel stays free on the right.
    const int cellWidth = (width() - (columns - 1) * kGap) / columns;
    const int cellHeight = cellHeightFor(width());
    for (qsizetype i = 0; i < m_cards.size(); ++i) {
        // Cards fill row by row; in two columns the card at index 3 lands in row 1, column 1.
        const int row = int(i / columns);
        const int column = int(i % columns);
        m_cards[i]->setGeometry(
            column * (cellWidth + kGap), row * (cellHeight + kGap), cellWidth, cellHeight);
    }
}

} // namespace orvex

/*
 * Offers the store filter as painted buttons: a one-line summary bar and a wrapping set of chips.
 * StoreTags rebuilds its chips from the store list and the selected ids on each setStores() call,
 * and turns their clicks into signals. No widget here changes the selection itself: a chip's
 * selected state is fixed when it is built, so a new selection shows only after setStores() runs
 * again. Chip lookups go through the layout, which holds just the current set.
 */
#include "features/dashboard/presentation/header/store_selector.h"

#include "core/theme/app_theme.h"
#include "core/ui/elided_label.h"
#include "core/ui/flow_layout.h"
#include "core/ui/material_icon.h"
#include "core/ui/plain_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace orvex {

namespace {

// Limits the label, not the chip: with padding and icon the widest chip is 310 px.
constexpr int kChipMaxLabel = 260;
constexpr int kChipHeight = 34;

} // namespace

StoreChip::StoreChip(const DashboardStore &store, bool selected, QWidget *parent)
    : QAbstractButton(parent)
    , m_storeId(store.id)
    , m_label(store.shortLabel())
    , m_selected(selected)
{
    setObjectName(QStringLiteral("storeChip"));
    setCursor(Qt::PointingHandCursor);
    setFont(AppTheme::font(13, QFont::Medium));
    setToolTip(plainToolTip(store.detailLabel()));
    // The whole label, even where the painted one is elided.
    setAccessibleName(m_label);
    setText(m_label);
    // A click only reports itself; the selected look comes from m_selected, not from a checked
    // state.
    setCheckable(false);
}

QSize StoreChip::sizeHint() const
{
    // The width adds up as left padding 12, icon 18, gap 6, text, spare 2, right padding 12. A
    // label of 100 px gives 150; one of 400 is cut to 260 and gives 310. paintEvent() uses the
    // same offsets, so change both together.
    const int text = qMin(fontMetrics().horizontalAdvance(m_label), kChipMaxLabel);
    // Two pixels spare: the painted advance may round above the measured one.
    return {12 + 18 + 6 + text + 2 + 12, kChipHeight};
}

void StoreChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The outline is centred on its path, so the half pixel inset puts a 1 px stroke inside the
    // edge pixels instead of half outside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QColor teal = QColor::fromRgba(brand::teal);
    QColor fill = m_selected ? tinted(brand::teal, 0.10) : QColor::fromRgba(brand::surface);
    if (underMouse())
        fill = m_selected ? tinted(brand::teal, 0.16) : tinted(brand::slate, 0.06);
    const QColor stroke = m_selected ? teal : tinted(brand::slate, 0.35);
    painter.setPen(QPen(stroke, m_selected ? 1.2 : 1.0));
    painter.setBrush(fill);
    painter.drawRoundedRect(box, radius::chip, radius::chip);

    const QColor ink = m_selected ? teal : QColor::fromRgba(brand::slate);
    // The icon's shape changes along with its colour, so the selection doesn't depend on colour
    // alone.
    paintIcon(painter,
              QRectF(12, (height() - 18) / 2.0, 18, 18),
              m_selected ? QStringLiteral("storefront") : QStringLiteral("store"),
              ink);
    painter.setPen(m_selected ? teal : QColor::fromRgba(brand::text));
    painter.setFont(font());
    // Text starts after 12 + 18 + 6 = 36 px and leaves 12 at the right. A chip at its 150 px hint
    // has 102 px here for a 100 px label.
    const QRectF textRect(36, 0, width() - 36 - 12, height());
    painter.drawText(
        textRect,
        Qt::AlignVCenter | Qt::AlignLeft,
        elidedToFit(
            m_label, fontMetrics().horizontalAdvance(m_label), font(), int(textRect.width())));
}

AllStoresChip::AllStoresChip(QWidget *parent)
    : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("allStoresChip"));
    setCursor(Qt::PointingHandCursor);
    setFont(AppTheme::font(13, QFont::Bold));
    setText(QStringLiteral("Todas as filiais"));
    setAccessibleName(text());
    setToolTip(QStringLiteral("Selecionar todas as filiais"));
}

QSize AllStoresChip::sizeHint() const
{
    // The label is fixed and painted without eliding, so it has neither a width limit nor the
    // spare pixels of StoreChip.
    return {12 + 18 + 6 + fontMetrics().horizontalAdvance(text()) + 12, kChipHeight};
}

void AllStoresChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QColor teal = QColor::fromRgba(brand::teal);
    // Keyboard focus shows as a thicker dashed outline.
    painter.setPen(QPen(teal, hasFocus() ? 2.0 : 1.0, Qt::DashLine));
    painter.setBrush(underMouse() ? tinted(brand::teal, 0.10) : tinted(brand::teal, 0.04));
    painter.drawRoundedRect(box, radius::chip, radius::chip);
    paintIcon(painter, QRectF(12, (height() - 18) / 2.0, 18, 18), QStringLiteral("business"), teal);
    painter.setPen(teal);
    painter.setFont(font());
    painter.drawText(
        QRectF(36, 0, width() - 36 - 12, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
}

StoreSummaryBar::StoreSummaryBar(QWidget *parent)
    : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("storeSummaryBar"));
    setCursor(Qt::PointingHandCursor);
    setFont(AppTheme::font(14, QFont::Medium));
    setFixedHeight(38);
}

// The bar may be too narrow for the summary, so the tooltip and accessible name carry it in full.
void StoreSummaryBar::setSummary(const QString &summary)
{
    m_summary = summary;
    setAccessibleName(summary);
    setToolTip(plainToolTip(summary));
    update();
}

// Only turns the arrow; showing or hiding the store list is up to whoever handles the click.
void StoreSummaryBar::setExpanded(bool expanded)
{
    m_expanded = expanded;
    update();
}

void StoreSummaryBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(tinted(brand::teal, 0.25), 1));
    painter.setBrush(tinted(brand::teal, underMouse() ? 0.10 : 0.06));
    painter.drawRoundedRect(
        QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius::input, radius::input);
    const QColor teal = QColor::fromRgba(brand::teal);
    paintIcon(
        painter, QRectF(10, (height() - 20) / 2.0, 20, 20), QStringLiteral("storefront"), teal);
    paintIcon(painter,
              QRectF(width() - 32, (height() - 22) / 2.0, 22, 22),
              m_expanded ? QStringLiteral("keyboard_arrow_up")
                         : QStringLiteral("keyboard_arrow_down"),
              teal);
    painter.setPen(QColor::fromRgba(brand::text));
    painter.setFont(font());
    // Keeps 38 px free on both sides for the icons, which end at 30 on the left and start at width
    // - 32 on the right. At the 240 px hint the text gets 164 px.
    const QRectF textRect(38, 0, width() - 38 - 38, height());
    painter.drawText(textRect,
                     Qt::AlignVCenter | Qt::AlignLeft,
                     fontMetrics().elidedText(m_summary, Qt::ElideRight, int(textRect.width())));
}

StoreTags::StoreTags(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("storeTags"));
    // Becomes this widget's layout; the methods below reach the chips through layout().
    new FlowLayout(this, 8);
}

void StoreTags::clear()
{
    // takeAt() hands the item over, so it is deleted here. The widget goes later, because
    // setStores() may be running inside that chip's own clicked signal, and deleting the sender
    // there would crash. Until then it is still a child, but no longer in the layout.
    while (QLayoutItem *item = layout()->takeAt(0)) {
        if (QWidget *widget = item->widget())
            widget->deleteLater();
        delete item;
    }
}

void StoreTags::setStores(const QList<DashboardStore> &stores, const QStringList &selectedIds)
{
    clear();
    // Returns early with a placeholder row; all_of is true for an empty list, so the test below
    // couldn't tell this case apart.
    if (stores.isEmpty()) {
        auto *empty = new QWidget(this);
        auto *row = new QHBoxLayout(empty);
        row->setContentsMargins(0, 4, 0, 4);
        row->setSpacing(6);
        auto *iconLabel = new QLabel(empty);
        iconLabel->setPixmap(iconPixmap(
            QStringLiteral("store"), 18, QColor::fromRgba(brand::slate), devicePixelRatioF()));
        auto *text = new QLabel(QStringLiteral("Nenhuma filial selecionada"), empty);
        text->setObjectName(QStringLiteral("storeTagsEmpty"));
        text->setStyleSheet(QStringLiteral("color: %1;").arg(cssColor(brand::slate)));
        row->addWidget(iconLabel);
        row->addWidget(text);
        layout()->addWidget(empty);
        return;
    }
    // Asks whether each listed store is selected; selected ids that aren't in the list don't
    // matter. With stores A, B, C and A, C selected it is false, and the extra chip goes in first.
    const bool allSelected = std::all_of(stores.cbegin(), stores.cend(), [&](const auto &store) {
        return selectedIds.contains(store.id);
    });
    if (!allSelected) {
        auto *all = new AllStoresChip(this);
        connect(all, &QAbstractButton::clicked, this, &StoreTags::allStoresRequested);
        layout()->addWidget(all);
    }
    for (const DashboardStore &store : stores) {
        auto *chip = new StoreChip(store, selectedIds.contains(store.id), this);
        // Copied for the lambda, which outlives the loop's reference to the store.
        const QString id = store.id;
        connect(chip, &QAbstractButton::clicked, this, [this, id] { emit storeToggled(id); });
        layout()->addWidget(chip);
    }
    // The number and widths of the chips decide how many rows they wrap into, so the parent layout
    // must ask for the size again.
    updateGeometry();
}

// Null also for an empty store list, where only the placeholder is laid out.
AllStoresChip *StoreTags::allStoresChip() const
{
    for (int i = 0; i < layout()->count(); ++i) {
        if (auto *chip = qobject_cast<AllStoresChip *>(layout()->itemAt(i)->widget()))
            return chip;
    }
    return nullptr;
}

// Chips in the order of the list given to setStores(), without the "all stores" chip. The pointers
// are good only until the next setStores(), which schedules them for deletion.
QList<StoreChip *> StoreTags::chips() const
{
    QList<StoreChip *> result;
    for (int i = 0; i < layout()->count(); ++i) {
        if (auto *chip = qobject_cast<StoreChip *>(layout()->itemAt(i)->widget()))
            result.append(chip);
    }
    return result;
}

} // namespace orvex

/*
 * Holds the page's three filters: search text, resale switch and store list. User actions leave as
 * signals, while the page pushes values in through the setters, which emit none of those signals,
 * so the two directions cannot feed each other. The resale switch does not change itself on a
 * click; it waits for setResaleOnly(). The blocks are created once and arrange() moves them
 * between a wide and a narrow grid as the card is resized.
 */
#include "features/dashboard/presentation/screens/operacional/precos_filters_card.h"

#include "core/theme/app_theme.h"
#include "core/ui/material_icon.h"
#include "core/ui/switch_button.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace orvex {

namespace {

// Puts the field under a caption with an icon. The block has no parent yet and takes over the
// field through its layout; it gets its own parent when arrange() adds it to the grid.
QWidget *labelled(const QString &label, const QString &iconName, QWidget *field)
{
    auto *block = new QWidget;
    auto *column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto *row = new QHBoxLayout;
    row->setSpacing(6);
    auto *glyph = new QLabel(block);
    glyph->setPixmap(
        iconPixmap(iconName, 16, QColor::fromRgba(brand::teal), block->devicePixelRatioF()));
    row->addWidget(glyph);
    auto *text = new QLabel(label, block);
    text->setStyleSheet(themed(QStringLiteral("font-weight: 600; color: {darkTeal};")));
    row->addWidget(text);
    row->addStretch(1);
    column->addLayout(row);
    column->addWidget(field);
    return block;
}

} // namespace

PrecosFiltersCard::PrecosFiltersCard(QWidget *parent)
    : Card(Card::Variant::Solid, parent)
    , m_search(new QLineEdit)
{
    setObjectName(QStringLiteral("precosFiltersCard"));
    contentLayout()->setContentsMargins(16, 16, 16, 16);

    m_search->setObjectName(QStringLiteral("priceSearchField"));
    m_search->setPlaceholderText(QStringLiteral("Código, código de barras ou descrição"));
    m_search->setAccessibleName(QStringLiteral("Buscar item"));
    m_search->setMinimumHeight(44);
    m_search->addAction(icon(QStringLiteral("search"), QColor::fromRgba(brand::slate)),
                        QLineEdit::LeadingPosition);
    m_clear = m_search->addAction(icon(QStringLiteral("close"), QColor::fromRgba(brand::slate)),
                                  QLineEdit::TrailingPosition);
    m_clear->setObjectName(QStringLiteral("priceSearchClear"));
    m_clear->setToolTip(QStringLiteral("Limpar busca"));
    m_clear->setText(QStringLiteral("Limpar busca"));
    m_clear->setVisible(false);
    // clear() does not fire textEdited, which reports just the user's typing, so the button is
    // hidden and the empty search announced by hand.
    connect(m_clear, &QAction::triggered, this, [this] {
        m_search->clear();
        m_clear->setVisible(false);
        emit searchChanged(QString());
    });
    // textEdited rather than textChanged, so that setSearchText() does not come back to the page
    // as a new search.
    connect(m_search, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_clear->setVisible(!text.isEmpty());
        emit searchChanged(text);
    });
    m_searchBlock = labelled(QStringLiteral("Buscar item"), QStringLiteral("search"), m_search);

    // The resale switch sits in a box framed like a field; a click anywhere on it flips it.
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("resaleOnlyBox"));
    box->setAttribute(Qt::WA_StyledBackground);
    box->setCursor(Qt::PointingHandCursor);
    box->setMinimumHeight(44);
    box->setStyleSheet(
        themed(QStringLiteral("#resaleOnlyBox { border: 1px solid {outline}; border-radius: 12px;"
                              " background: white; }")));
    auto *boxRow = new QHBoxLayout(box);
    boxRow->setContentsMargins(12, 4, 10, 4);
    auto *inventory = new QLabel(box);
    inventory->setPixmap(iconPixmap(
        QStringLiteral("inventory_2"), 18, QColor::fromRgba(brand::slate), devicePixelRatioF()));
    boxRow->addWidget(inventory);
    auto *resaleText = new QLabel(QStringLiteral("Só revenda"), box);
    resaleText->setObjectName(QStringLiteral("resaleOnlyText"));
    boxRow->addWidget(resaleText, 1);
    auto *toggle = new Switch(box);
    toggle->setObjectName(QStringLiteral("resaleOnlySwitch"));
    toggle->setText(QStringLiteral("Só revenda"));
    toggle->setAccessibleName(QStringLiteral("Só revenda"));
    toggle->setChecked(true);
    // The switch shows the page's value; a click asks for the opposite.
    toggle->setAutoToggle(false);
    m_resaleSwitch = toggle;
    // The request is the opposite of the page's last value, not of what the switch shows. If the
    // page ignores it, the switch stays as it was.
    connect(toggle, &Switch::toggleRequested, this, [this] {
        emit resaleOnlyRequested(!m_resaleOnly);
    });
    boxRow->addWidget(toggle);
    // Clicks on the box's icon and text are ignored by those labels and pass up to the box, where
    // the filter sees them.
    box->installEventFilter(this);
    m_resaleBox = labelled(QStringLiteral("Tipo"), QStringLiteral("inventory_2"), box);
    m_resaleBox->setFixedWidth(kResaleBoxWidth);

    m_stores = new QComboBox;
    m_stores->setObjectName(QStringLiteral("priceStoreCombo"));
    m_stores->setAccessibleName(QStringLiteral("Filial"));
    m_stores->setMinimumHeight(44);
    // The first entry carries an empty string as its data, so choosing "Todas" emits storeChosen()
    // with an empty key.
    connect(m_stores, &QComboBox::activated, this, [this](int index) {
        if (!m_filling)
            emit storeChosen(m_stores->itemData(index).toString());
    });
    m_storeBlock = labelled(QStringLiteral("Filial"), QStringLiteral("storefront"), m_stores);

    m_grid = new QGridLayout;
    m_grid->setHorizontalSpacing(12);
    m_grid->setVerticalSpacing(12);
    contentLayout()->addLayout(m_grid);
    // The grid must exist and belong to the card before this first call, which gives the blocks
    // their places.
    arrange(true);
}

// Removing a widget from the grid leaves it alive and parented, so the blocks keep their contents
// and state through a change. On the first call they are not in the grid yet and the removals do
// nothing.
void PrecosFiltersCard::arrange(bool sideBySide)
{
    m_sideBySide = sideBySide;
    m_grid->removeWidget(m_searchBlock);
    m_grid->removeWidget(m_resaleBox);
    m_grid->removeWidget(m_storeBlock);
    if (sideBySide) {
        m_grid->addWidget(m_searchBlock, 0, 0);
        m_grid->addWidget(m_resaleBox, 0, 1);
        // The store list spans both columns, under the search and the resale box.
        m_grid->addWidget(m_storeBlock, 1, 0, 1, 2);
        m_resaleBox->setFixedWidth(kResaleBoxWidth);
    } else {
        m_grid->addWidget(m_searchBlock, 0, 0);
        m_grid->addWidget(m_resaleBox, 1, 0);
        m_grid->addWidget(m_storeBlock, 2, 0);
        // setFixedWidth() sets both minimum and maximum, so both must be reset; otherwise the box
        // would keep its narrow width in the single column.
        m_resaleBox->setMinimumWidth(0);
        m_resaleBox->setMaximumWidth(QWIDGETSIZE_MAX);
    }
}

void PrecosFiltersCard::resizeEvent(QResizeEvent *event)
{
    Card::resizeEvent(event);
    const bool sideBySide = width() >= kSideBySideFrom;
    // The grid is rebuilt just when the width crosses the limit, not at each step of a resize. The
    // limit itself counts as wide.
    if (sideBySide != m_sideBySide)
        arrange(sideBySide);
}

// The watched object is not checked, because this class installs the filter on the resale box
// alone; with a second watched widget, a left click there would flip the switch too. Returning
// true ends the event here.
bool PrecosFiltersCard::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        emit resaleOnlyRequested(!m_resaleOnly);
        return true;
    }
    return Card::eventFilter(watched, event);
}

void PrecosFiltersCard::setSearchText(const QString &text)
{
    m_search->setText(text);
    // Setting the text from code fires no textEdited, so the clear button has to be updated here
    // as well.
    m_clear->setVisible(!text.isEmpty());
}

void PrecosFiltersCard::setResaleOnly(bool on)
{
    m_resaleOnly = on;
    m_resaleSwitch->setChecked(on);
}

// Replaces the list and selects the given key without emitting storeChosen(). An empty key, or one
// not among the options, falls back to "Todas" at index 0, and the page is not told of it.
void PrecosFiltersCard::setStoreOptions(const QList<detail::StoreOption> &options,
                                        const QString &selectedKey)
{
    m_filling = true;
    m_stores->clear();
    m_stores->addItem(QStringLiteral("Todas"), QString());
    int current = 0;
    for (const detail::StoreOption &option : options) {
        m_stores->addItem(option.store.storeName, option.key);
        // current == 0 means no match yet, so the first of two equal keys wins. count() - 1 is the
        // entry just added: for the second option the count is 3 with "Todas", giving index 2.
        if (!selectedKey.isEmpty() && option.key == selectedKey && current == 0)
            current = m_stores->count() - 1;
    }
    m_stores->setCurrentIndex(current);
    m_filling = false;
}

} // namespace orvex

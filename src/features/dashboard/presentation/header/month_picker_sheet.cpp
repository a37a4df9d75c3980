/*
 * Builds a bottom sheet with a year row above a grid of twelve month buttons. The chevrons change
 * only the stored year and its label, and the sheet stays open meanwhile. A month button reads the
 * stored year when it is clicked, emits the first day of that month and then closes the sheet, so
 * the year in the label is the one that gets chosen.
 */
#include "features/dashboard/presentation/header/month_picker_sheet.h"

#include "core/theme/app_theme.h"
#include "core/ui/material_icon.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvex {

namespace {

// Indexed by month - 1, so the order must stay January to December. Read as Latin-1, which holds
// while the labels are plain ASCII.
const char *const kMonths[] = {
    "Jan", "Fev", "Mar", "Abr", "Mai", "Jun", "Jul", "Ago", "Set", "Out", "Nov", "Dez"};

// The button shows only an icon, so the tip doubles as its accessible name.
QToolButton *yearButton(const QString &iconName, const QString &tip, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setIcon(icon(iconName));
    button->setIconSize(QSize(22, 22));
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    button->setAutoRaise(true);
    button->setFixedSize(36, 36);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// A month cell keeps the grid's aspect ratio of 2.15.
class MonthCell : public QPushButton
{
public:
    using QPushButton::QPushButton;
    bool hasHeightForWidth() const override { return true; }
    // 172 px wide gives 80 px. Below about 95 px of width the cell's minimum height of 44 takes
    // over.
    int heightForWidth(int width) const override { return qRound(width / 2.15); }
};

} // namespace

detail::MonthPickerSheet::MonthPickerSheet(int year, QWidget *host, QObject &owner)
    : BottomSheet(host, owner)
    , _year(year)
    , m_yearLabel(new QLabel(panel()))
{
    setObjectName(QStringLiteral("monthPickerSheet"));

    auto *top = new QHBoxLayout;
    auto *title = new QLabel(QStringLiteral("Selecionar mes"), panel());
    title->setFont(AppTheme::font(18, QFont::Bold));
    QToolButton *previous =
        yearButton(QStringLiteral("chevron_left"), QStringLiteral("Ano anterior"), panel());
    previous->setObjectName(QStringLiteral("previousYear"));
    QToolButton *next =
        yearButton(QStringLiteral("chevron_right"), QStringLiteral("Proximo ano"), panel());
    next->setObjectName(QStringLiteral("nextYear"));
    m_yearLabel->setObjectName(QStringLiteral("monthPickerYear"));
    m_yearLabel->setFont(AppTheme::font(16, QFont::Bold));
    m_yearLabel->setAlignment(Qt::AlignCenter);
    // A fixed width keeps the chevrons in place when the year's text changes.
    m_yearLabel->setFixedWidth(72);
    top->addWidget(title, 1);
    top->addWidget(previous);
    top->addWidget(m_yearLabel);
    top->addWidget(next);
    connect(previous, &QToolButton::clicked, this, [this] { setYear(_year - 1); });
    connect(next, &QToolButton::clicked, this, [this] { setYear(_year + 1); });

    auto *grid = new QGridLayout;
    grid->setSpacing(8);
    for (int month = 1; month <= 12; ++month) {
        auto *cell = new MonthCell(QString::fromLatin1(kMonths[month - 1]), panel());
        cell->setObjectName(QStringLiteral("month%1").arg(month));
        cell->setCursor(Qt::PointingHandCursor);
        cell->setMinimumHeight(44);
        // A push button is vertically Fixed by default, which would hold it at its hint; Preferred
        // lets it take the height from heightForWidth().
        cell->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        cell->setFont(AppTheme::font(15, QFont::DemiBold));
        cell->setStyleSheet(
            QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %3;"
                           " border-radius: 12px; } QPushButton:hover { background: %4; }")
                .arg(cssColor(brand::teal, 0.06),
                     cssColor(brand::darkTeal),
                     cssColor(brand::teal, 0.18),
                     cssColor(brand::teal, 0.14)));
        // Four columns: July (7) lands in row 1, column 2.
        grid->addWidget(cell, (month - 1) / 4, (month - 1) % 4);
        // The month is captured by value, but the year is read through this at the click, so one
        // connection serves every year.
        connect(cell, &QPushButton::clicked, this, [this, month] {
            emit monthChosen(QDate(_year, month, 1));
            close(false);
        });
    }
    contentLayout()->addLayout(top);
    contentLayout()->addLayout(grid);
    // No system inset on the desktop: 20 px of bottom padding.
    contentLayout()->setContentsMargins(20, 24, 20, 20);
    // _year already holds this value; the call is needed to fill the label.
    setYear(year);
}

void detail::MonthPickerSheet::setYear(int year)
{
    _year = year;
    m_yearLabel->setText(QString::number(year));
}

} // namespace orvex

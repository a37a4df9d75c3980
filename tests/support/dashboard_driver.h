#pragma once

#include "core/ui/date_range_picker.h"
#include "features/dashboard/presentation/dashboard_shell.h"
#include "features/dashboard/presentation/header/dashboard_header.h"
#include "features/dashboard/presentation/header/month_picker_sheet.h"
#include "features/dashboard/presentation/header/store_selector.h"
#include "features/dashboard/presentation/navigation/dashboard_content.h"
#include "features/dashboard/presentation/navigation/dashboard_pages.h"

#include <QAbstractButton>
#include <QDate>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace orvex::test {

// Drives a shown dashboard as a user does: the bottom bar, the header's store
// chips, quick ranges, pickers and refresh button. Each gives false when the
// control it needs is not on screen, for the caller's QVERIFY.
class DashboardDriver
{
public:
    explicit DashboardDriver(DashboardShell &shell)
        : m_shell(shell)
    {}

    // Clicks the page's item in the bottom bar.
    bool openPage(DashboardPageId page)
    {
        return click(
            m_shell.findChild<QAbstractButton *>(QStringLiteral("navItem%1").arg(int(page))));
    }

    // Clicks the store's chip, opening the compact store selector first. The
    // header lists the chips anew after every load; they show on the next
    // turn of the event loop.
    bool toggleStore(const QString &id)
    {
        DashboardHeader *header = m_shell.header();
        if (header->isCompact() && !header->storesExpanded() &&
            !click(header->findChild<QAbstractButton *>(QStringLiteral("storeSummaryBar"))))
            return false;
        const auto *tags = header->findChild<StoreTags *>();
        if (!tags)
            return false;
        StoreChip *found = nullptr;
        const bool shown = QTest::qWaitFor([&] {
            for (StoreChip *chip : tags->chips()) {
                if (chip->storeId() == id && chip->isVisible())
                    found = chip;
            }
            return found != nullptr;
        });
        return shown && click(found);
    }

    // "Hoje", "7D" or "30D".
    bool chooseQuickRange(int days)
    {
        return showPeriodActions() && click(m_shell.header()->findChild<QAbstractButton *>(
                                          QStringLiteral("quickRange%1").arg(days)));
    }

    // Picks the two days in the date-range picker and confirms.
    bool choosePeriod(const QDate &start, const QDate &end)
    {
        if (!showPeriodActions() ||
            !click(m_shell.header()->findChild<QToolButton *>(QStringLiteral("dateRangeButton"))))
            return false;
        auto *picker = m_shell.header()->findChild<DateRangePickerDialog *>();
        if (!picker)
            return false;
        picker->pickDate(start);
        picker->pickDate(end);
        return click(picker->findChild<QPushButton *>(QStringLiteral("rangeConfirm")));
    }

    // Opens the month sheet, steps to the year of `month` and picks the month.
    bool chooseMonth(const QDate &month)
    {
        if (!showPeriodActions() ||
            !click(m_shell.header()->findChild<QToolButton *>(QStringLiteral("monthButton"))))
            return false;
        auto *sheet = m_shell.window()->findChild<detail::MonthPickerSheet *>();
        if (!sheet)
            return false;
        while (sheet->year() != month.year()) {
            const bool back = sheet->year() > month.year();
            if (!click(sheet->findChild<QToolButton *>(back ? QStringLiteral("previousYear")
                                                            : QStringLiteral("nextYear"))))
                return false;
        }
        return click(
            sheet->findChild<QAbstractButton *>(QStringLiteral("month%1").arg(month.month())));
    }

    // The header's refresh button, in the wide or the compact form.
    bool refresh()
    {
        DashboardHeader *header = m_shell.header();
        return click(header->findChild<QToolButton *>(header->isCompact()
                                                          ? QStringLiteral("refreshCompactButton")
                                                          : QStringLiteral("refreshButton")));
    }

    // Whether the page is shown, loaded, in its frame.
    bool shows(DashboardPageId page) const
    {
        const auto *content = qobject_cast<const DashboardContent *>(m_shell.currentContent());
        return m_shell.contentState() == DashboardShell::ContentState::Loaded && content &&
               content->pageId() == page && content->isVisible();
    }

private:
    static bool click(QAbstractButton *button)
    {
        if (!button || !button->isVisible() || !button->isEnabled())
            return false;
        QTest::mouseClick(button, Qt::LeftButton);
        return true;
    }

    // The compact header keeps the period actions folded away.
    bool showPeriodActions()
    {
        DashboardHeader *header = m_shell.header();
        if (!header->isCompact() || header->periodExpanded())
            return true;
        return click(header->findChild<QToolButton *>(QStringLiteral("periodToggle")));
    }

    DashboardShell &m_shell;
};

} // namespace orvex::test

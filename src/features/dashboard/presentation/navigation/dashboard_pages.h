#pragma once

#include "orvex/orvex_app_export.h"

#include <QString>

// The seven dashboard pages, in navigation order: their header titles, the
// navigation labels (compact ones for narrow widths) and icons.
namespace orvex {

inline constexpr int kDashboardPageCount = 7;

struct ORVEX_APP_EXPORT DashboardPageInfo
{
    QString title;        // header title and wide navigation label
    QString compactLabel; // navigation label below 600 px
    QString iconName;     // Material icon
};

// Out-of-range indexes give an empty entry.
ORVEX_APP_EXPORT DashboardPageInfo dashboardPage(int index);

} // namespace orvex

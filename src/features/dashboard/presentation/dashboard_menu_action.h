#pragma once

#include "orvex/orvex_app_export.h"

#include <QList>
#include <QString>

#include <functional>

namespace orvex {

// One entry a page publishes to the header's menu.
struct ORVEX_APP_EXPORT DashboardMenuAction
{
    QString id;
    QString icon; // Material icon name
    QString label;
    std::function<void()> onSelected;
};

using DashboardMenuActions = QList<DashboardMenuAction>;

// The two dialogs the benchmark page offers through the header's menu.
struct ORVEX_APP_EXPORT OperationalBenchmarkMenuActions
{
    std::function<void()> openOperationalSettings;
    std::function<void()> openAbcSettings;
};

} // namespace orvex

#pragma once

#include <QList>
#include <QString>

#include <functional>

namespace orvex {

// One entry a page publishes to the header's menu.
struct DashboardMenuAction
{
    QString id;
    QString icon; // Material icon name
    QString label;
    std::function<void()> onSelected;
};

using DashboardMenuActions = QList<DashboardMenuAction>;

// The two dialogs the benchmark page offers through the header's menu.
struct OperationalBenchmarkMenuActions
{
    std::function<void()> openOperationalSettings;
    std::function<void()> openAbcSettings;
};

} // namespace orvex

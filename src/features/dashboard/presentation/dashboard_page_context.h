#pragma once

#include "orvex/orvex_app_export.h"

#include "features/dashboard/domain/dashboard_data.h"
#include "features/dashboard/domain/dashboard_page_id.h"
#include "features/dashboard/domain/dashboard_store.h"
#include "features/dashboard/domain/operational_benchmark.h"
#include "features/dashboard/domain/write_back_drafts.h"
#include "features/dashboard/presentation/dashboard_menu_action.h"
#include "features/dashboard/presentation/screens/indicadores/indicadores_aggregation.h"
#include "features/dashboard/presentation/screens/resumo/resumo_section.h"

#include <QDate>
#include <QDateTime>
#include <QFuture>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace orvex {

class PriceRequestTracker;
class ProductPhotoLoader;

// Where a link on one page leads: another page and, for the summary, the
// view it opens on.
struct ORVEX_APP_EXPORT DashboardPageLink
{
    DashboardPageId page = DashboardPageId::overview;
    std::optional<detail::ResumoSection> resumoSection;
    // The benchmark page on its "Curva ABC" tab with "Negativos" on.
    bool abcNegatives = false;

    bool operator==(const DashboardPageLink &) const = default;
};

// The write-backs a page may start. The shell binds each to its own method;
// a test binds them to whatever it wants to observe. Every pending result
// fails with the service's ApiException when the request fails, and then
// nothing is reloaded: the page that called shows the failure.
struct ORVEX_APP_EXPORT DashboardPageCallbacks
{
    // Goals of the month of the period's end; reloads the summary on success.
    std::function<QFuture<void>(const MonthlyGoals &)> saveMonthlyGoals;
    // Reloads on success and then keeps reloading until the back office confirms.
    std::function<QFuture<void>(const PriceChangeDraft &)> requestPriceChange;
    std::function<QFuture<void>(const PromotionStatusChangeDraft &)> requestPromotionStatusChange;
    // Query text and the resale-only flag; the period and stores are the shell's. No reload.
    std::function<QFuture<QList<StorePrices>>(const QString &, bool)> searchItemPrices;
    std::function<QFuture<OperationalBenchmarkCatalog>()> loadOperationalBenchmark;
    std::function<QFuture<void>(const QList<OperationalBenchmarkItem> &,
                                const QList<OperationalBenchmarkStoreProfile> &)>
        saveOperationalBenchmark;
    std::function<QFuture<void>(const AbcCurveSettings &)> saveAbcCurveSettings;
    // The benchmark page's menu entries, or none to withdraw them.
    std::function<void(std::shared_ptr<OperationalBenchmarkMenuActions>)> setBenchmarkMenuActions;
    // Opens another page as the navigation does.
    std::function<void(const DashboardPageLink &)> openPage;
};

// Choices a page keeps across the rebuild that follows every load. The shell
// keeps one object for its whole life and puts it in every context it builds
// pages from; a page writes its choice back when the user changes it.
struct ORVEX_APP_EXPORT DashboardPageChoices
{
    IndicadoresAggregation indicadoresAggregation = IndicadoresAggregation::day;
    detail::ResumoSection resumoSection = detail::ResumoSection::movimento;
    // Set by a link to the ABC curve's loss makers: the benchmark page built
    // next opens on its "Curva ABC" tab with "Negativos" on, and takes it, so
    // that a later load or visit starts on the first tab as before.
    bool benchmarkOpensOnAbcNegatives = false;

    // The prices page's filters. After a price request the shell reloads at
    // once and then every ten seconds until the back office confirms it;
    // keeping them means those reloads neither wipe a search being typed nor
    // take away the item whose price was just asked for.
    struct ORVEX_APP_EXPORT PriceFilters
    {
        QString searchText;
        bool resaleOnly = true;
        QString selectedStoreKey;
        bool promotionsView = false;
    };
    PriceFilters prices;
};

// Everything a dashboard page is built from: the loaded summary, the period,
// the effective store list, the selection and the write-back callbacks. A page
// is a function of this value, so it can be built without the shell.
struct ORVEX_APP_EXPORT DashboardPageContext
{
    std::shared_ptr<const DashboardData> data = std::make_shared<const DashboardData>();
    QDate startDate;
    QDate endDate;
    // The calendar day of the shell's clock, for figures that depend on it.
    QDate today;
    // The shell's clock when the pages were built; invalid: the start of `today`.
    QDateTime now;
    // The loaded store directory when not empty, otherwise the session's stores.
    QList<DashboardStore> stores;
    QStringList selectedStoreIds;
    DashboardPageCallbacks callbacks;
    std::shared_ptr<DashboardPageChoices> choices = std::make_shared<DashboardPageChoices>();
    // Kept by the shell for the whole session, so they outlive the pages that
    // are rebuilt after every load: the price requests sent and where each
    // stands, and the product photos already loaded. Either may be none.
    std::shared_ptr<PriceRequestTracker> priceRequests;
    std::shared_ptr<ProductPhotoLoader> productPhotos;
    // Owns the dialogs a page opens and carries what is sent from them, so
    // that neither goes with a page that a load replaces while a dialog is
    // open: the shell. None: a page built on its own owns them itself
    // (ownerOfDialogs()).
    QPointer<QObject> dialogOwner;

    QObject &ownerOfDialogs(QObject &page) const { return dialogOwner ? *dialogOwner : page; }

    // The stores whose id is selected, in the store list's order.
    QList<DashboardStore> selectedStores() const
    {
        QList<DashboardStore> selected;
        for (const DashboardStore &store : stores) {
            if (selectedStoreIds.contains(store.id))
                selected.append(store);
        }
        return selected;
    }
};

} // namespace orvex

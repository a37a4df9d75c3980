#pragma once

#include "orvex/orvex_app_export.h"

#include "core/network/api_client.h"
#include "features/auth/domain/access_scope.h"
#include "features/dashboard/domain/dashboard_data.h"
#include "features/dashboard/domain/dashboard_store.h"
#include "features/dashboard/domain/operational_benchmark.h"
#include "features/dashboard/domain/write_back_drafts.h"

#include <QDate>
#include <QFuture>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

namespace orvex {

// The dashboard's only client of the BI API. Built once per signed-in session
// and kept for the shell's life: every request names the session's tenant and
// company group, store filters go out as 14-digit CNPJs, and periods as
// yyyy-MM-dd. No cache and no other state.
class ORVEX_APP_EXPORT DashboardService
{
public:
    // Store id -> monthly goal, in the order the user saw them.
    using MonthlyGoals = QList<QPair<QString, double>>;

    explicit DashboardService(UserSession session,
                              std::chrono::milliseconds timeout = ApiClient::kDefaultTimeout);

    const UserSession &session() const { return m_session; }

    QFuture<QList<DashboardStore>> getStores() const;
    QFuture<DashboardData>
    getSummary(const QDate &start, const QDate &end, const QStringList &storeIds) const;
    QFuture<QList<StorePrices>> searchItemPrices(const QDate &start,
                                                 const QDate &end,
                                                 const QString &query,
                                                 bool resaleOnly,
                                                 const QStringList &storeIds) const;
    QFuture<void> requestPriceChange(const PriceChangeDraft &draft) const;
    QFuture<void> requestPromotionStatusChange(bool active,
                                               const QString &promotionId,
                                               const QString &storeId) const;
    QFuture<void> saveMonthlyGoals(const MonthlyGoals &goals, int month, int year) const;
    QFuture<OperationalBenchmarkCatalog> getOperationalBenchmark() const;
    QFuture<void>
    saveOperationalBenchmark(const QList<OperationalBenchmarkItem> &benchmarks = {},
                             const QList<OperationalBenchmarkStoreProfile> &storeProfiles = {},
                             const std::optional<AbcCurveSettings> &abcSettings = {}) const;
    QFuture<void> saveAbcCurveSettings(const AbcCurveSettings &settings) const;

    // yyyy-MM-dd, the year without padding.
    static QString _formatDate(const QDate &date);

private:
    // Throws the tenant-not-configured ApiException when the tenant is blank.
    QString _tenantId() const;
    QStringList _queryStoreIds(const QStringList &ids) const;
    QString _storeQueryIdFromRequest(const QString &id) const;
    static QString _storeQueryIdFromAccess(const StoreAccess &store);
    static QString _onlyDigits(const QString &text);
    static QString _storeKey(const QString &text);

    // Every store of the session by its query id, blanks dropped, repeats kept.
    QStringList _sessionStoreQueryIds() const;
    QueryItems
    _scopedQuery(const QDate &start, const QDate &end, const QStringList &storeIds) const;
    QFuture<void> _post(const QString &path, json::Object body) const;

    UserSession m_session;
    ApiClient m_api;
};

} // namespace orvex

/*
 * Turns dashboard reads and changes into requests to the session's operational API and its answers
 * into domain types. Each public call runs inside beforeTraffic, so a missing tenant reaches the
 * caller as a failed future and nothing is sent. Reads put tenant, group and mostly stores into
 * the query, with stores translated to CNPJ digits; changes send a JSON body through _post, which
 * drops the reply. The session copy taken at construction is the source of tenant, group and store
 * lookups.
 */
#include "features/dashboard/data/dashboard_service.h"

#include "features/auth/domain/tenant_not_configured.h"

#include "core/config/app_config.h"
#include "core/json/json_writer.h"
#include "features/dashboard/domain/payload_readers.h"

#include <QSet>

namespace orvex {

namespace {

const QString kStoresPath = QStringLiteral("/api/orvex/dashboard/stores");
const QString kSummaryPath = QStringLiteral("/api/orvex/dashboard/resumo");
const QString kItemsPath = QStringLiteral("/api/orvex/dashboard/items");
const QString kPriceChangesPath = QStringLiteral("/api/orvex/dashboard/prices/changes");
const QString kPromotionStatusPath =
    QStringLiteral("/api/orvex/dashboard/promotions/status/changes");
const QString kMonthlyGoalsPath = QStringLiteral("/api/orvex/dashboard/goals/monthly");
const QString kBenchmarkPath = QStringLiteral("/api/orvex/dashboard/benchmark/operacional");

// Runs `start`; a failure raised before any request (the tenant check) comes
// back as a failed future like every other failure.
template<typename T, typename Start> QFuture<T> beforeTraffic(Start &&start)
{
    // Failures of another type than ApiException are not caught and reach the caller as
    // exceptions.
    try {
        return start();
    } catch (const ApiException &failure) {
        return QtFuture::makeExceptionalFuture<T>(failure);
    }
}

json::Array textArray(const QStringList &texts)
{
    json::Array array;
    array.reserve(size_t(texts.size()));
    for (const QString &text : texts)
        array.push_back(json::textValue(text));
    return array;
}

} // namespace

// The API client is built from m_session, because the parameter has been moved from by then. This
// needs m_session to be declared before m_api.
DashboardService::DashboardService(UserSession session, std::chrono::milliseconds timeout)
    : m_session(std::move(session))
    , m_api(AppConfig::normalizeBaseUrl(m_session.operationalApiBaseUrl),
            m_session.accessToken,
            timeout)
{}

QFuture<QList<DashboardStore>> DashboardService::getStores() const
{
    return beforeTraffic<QList<DashboardStore>>([this] {
        const QueryItems query{{QStringLiteral("tenantId"), _tenantId()},
                               {QStringLiteral("companyGroupId"), m_session.companyGroupId}};
        // Copied for the callbacks below: they run after this function has returned and so do not
        // rely on the service still being there.
        const QList<StoreAccess> sessionStores = m_session.stores;
        return m_api
            .get<QList<DashboardStore>>(
                kStoresPath,
                query,
                [sessionStores](const json::Object &response) {
                    // An answer without a "stores" array gives an empty list and no failure; the
                    // session's stores step in just for a 404.
                    const json::Value *stores = json::findExact(response, "stores");
                    if (!stores || !stores->is_array())
                        return QList<DashboardStore>();
                    return mergeStoreDirectory(stores->get_array(), sessionStores);
                })
            .onFailed([sessionStores](const ApiException &failure) {
                // An API without a directory: the session's stores are the directory.
                if (failure.statusCode() != 404)
                    throw;
                // Other statuses are rethrown above and stay failures, so an outage is not
                // mistaken for an API that has no directory.
                QList<DashboardStore> stores;
                stores.reserve(sessionStores.size());
                for (const StoreAccess &store : sessionStores)
                    stores.append(DashboardStore::fromAccess(store));
                return stores;
            });
    });
}

QFuture<DashboardData> DashboardService::getSummary(const QDate &start,
                                                    const QDate &end,
                                                    const QStringList &storeIds) const
{
    // Capturing by reference works because beforeTraffic runs the lambda at once, while the
    // arguments still exist.
    return beforeTraffic<DashboardData>([&] {
        // Passes kLargeAnswerLimit, as the item search does; the store and benchmark reads pass no
        // limit of their own.
        return m_api.get<DashboardData>(kSummaryPath,
                                        _scopedQuery(start, end, storeIds),
                                        &DashboardData::fromJson,
                                        &DashboardData::streamPlan(),
                                        ApiClient::kLargeAnswerLimit);
    });
}

QFuture<QList<StorePrices>> DashboardService::searchItemPrices(const QDate &start,
                                                               const QDate &end,
                                                               const QString &query,
                                                               bool resaleOnly,
                                                               const QStringList &storeIds) const
{
    return beforeTraffic<QList<StorePrices>>([&] {
        // The usual scope comes first, then the search text as given, untrimmed. The limit of 500
        // is the same however many stores are asked for.
        QueryItems items = _scopedQuery(start, end, storeIds);
        items.append({QStringLiteral("query"), query});
        items.append({QStringLiteral("limit"), QStringLiteral("500")});
        items.append({QStringLiteral("resaleOnly"),
                      resaleOnly ? QStringLiteral("true") : QStringLiteral("false")});
        return m_api.get<QList<StorePrices>>(
            kItemsPath, items, &storePricesFromSearch, nullptr, ApiClient::kLargeAnswerLimit);
    });
}

QFuture<void> DashboardService::requestPriceChange(const PriceChangeDraft &draft) const
{
    return beforeTraffic<void>([&] {
        // Building the body calls _tenantId, which throws on a blank tenant before _post is
        // reached.
        json::Object body;
        body["tenantId"] = json::textValue(_tenantId());
        body["companyGroupId"] = json::textValue(m_session.companyGroupId);
        // Goes out as the draft has it; the translation to CNPJ digits belongs to the query
        // string.
        body["storeId"] = json::textValue(draft.storeId);
        body["productId"] = json::textValue(draft.productId);
        body["productCode"] = json::textValue(draft.productCode);
        body["productName"] = json::textValue(draft.productName);
        body["currentPrice"] = draft.currentPrice;
        body["requestedPrice"] = draft.requestedPrice;
        body["source"] = json::textValue(draft.source);
        // An absent or blank promotion leaves the key out of the body altogether, so the API is
        // not sent an empty id.
        if (draft.promotionId && !draft.promotionId->trimmed().isEmpty())
            body["promotionId"] = json::textValue(*draft.promotionId);
        return _post(kPriceChangesPath, std::move(body));
    });
}

QFuture<void> DashboardService::requestPromotionStatusChange(bool active,
                                                             const QString &promotionId,
                                                             const QString &storeId) const
{
    return beforeTraffic<void>([&] {
        json::Object body;
        body["tenantId"] = json::textValue(_tenantId());
        body["companyGroupId"] = json::textValue(m_session.companyGroupId);
        body["storeId"] = json::textValue(storeId);
        body["promotionId"] = json::textValue(promotionId);
        body["active"] = active;
        return _post(kPromotionStatusPath, std::move(body));
    });
}

QFuture<void>
DashboardService::saveMonthlyGoals(const MonthlyGoals &goals, int month, int year) const
{
    return beforeTraffic<void>([&] {
        json::Object body;
        body["tenantId"] = json::textValue(_tenantId());
        body["companyGroupId"] = json::textValue(m_session.companyGroupId);
        body["year"] = year;
        body["month"] = month;
        // The map becomes a list of objects, one for each store with its goal. An empty map still
        // sends "goals", as an empty list.
        json::Array entries;
        entries.reserve(size_t(goals.size()));
        for (const auto &[storeId, goal] : goals) {
            json::Object entry;
            entry["storeId"] = json::textValue(storeId);
            entry["goal"] = goal;
            entries.push_back(std::move(entry));
        }
        body["goals"] = std::move(entries);
        return _post(kMonthlyGoalsPath, std::move(body));
    });
}

QFuture<OperationalBenchmarkCatalog> DashboardService::getOperationalBenchmark() const
{
    return beforeTraffic<OperationalBenchmarkCatalog>([this] {
        QueryItems query{{QStringLiteral("tenantId"), _tenantId()},
                         {QStringLiteral("companyGroupId"), m_session.companyGroupId}};
        // Without a single session store that has a 14-digit document the parameter is left out,
        // and the request is scoped by tenant and group.
        const QString storeIds = _sessionStoreQueryIds().join(QLatin1Char(','));
        if (!storeIds.isEmpty())
            query.append({QStringLiteral("storeIds"), storeIds});
        return m_api.get<OperationalBenchmarkCatalog>(
            kBenchmarkPath, query, &OperationalBenchmarkCatalog::fromJson);
    });
}

QFuture<void> DashboardService::saveOperationalBenchmark(
    const QList<OperationalBenchmarkItem> &benchmarks,
    const QList<OperationalBenchmarkStoreProfile> &storeProfiles,
    const std::optional<AbcCurveSettings> &abcSettings) const
{
    return beforeTraffic<void>([&] {
        json::Object body;
        body["tenantId"] = json::textValue(_tenantId());
        body["companyGroupId"] = json::textValue(m_session.companyGroupId);
        // Sent even when empty, unlike the parameter in getOperationalBenchmark.
        body["storeIds"] = textArray(_sessionStoreQueryIds());
        json::Array items;
        for (const OperationalBenchmarkItem &item : benchmarks)
            items.push_back(item.toJson());
        body["benchmarks"] = std::move(items);
        json::Array profiles;
        for (const OperationalBenchmarkStoreProfile &profile : storeProfiles)
            profiles.push_back(profile.toJson());
        body["storeProfiles"] = std::move(profiles);
        // Left out when there are no settings, so a save of benchmarks and profiles carries no
        // word on the curve.
        if (abcSettings)
            body["abcSettings"] = abcSettings->toJson();
        return _post(kBenchmarkPath, std::move(body));
    });
}

QFuture<void> DashboardService::saveAbcCurveSettings(const AbcCurveSettings &settings) const
{
    // Uses the benchmark's endpoint: the body carries "benchmarks" and "storeProfiles" as empty
    // lists next to the settings.
    return saveOperationalBenchmark({}, {}, settings);
}

QString DashboardService::_formatDate(const QDate &date)
{
    // Month and day are padded to two digits: 5 March 2024 becomes "2024-03-05".
    return QStringLiteral("%1-%2-%3")
        .arg(date.year())
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

// Returns the trimmed tenant or throws if it is blank. Calls belong inside beforeTraffic, which
// turns the exception into a failed future.
QString DashboardService::_tenantId() const
{
    const QString tenant = m_session.tenantId.trimmed();
    if (tenant.isEmpty())
        throw tenantNotConfigured();
    return tenant;
}

// Translates the ids in their given order and drops those that resolve to nothing. Duplicates are
// found after translation, so a store named once by its code and once by its CNPJ is listed once.
QStringList DashboardService::_queryStoreIds(const QStringList &ids) const
{
    QStringList result;
    QSet<QString> seen;
    for (const QString &id : ids) {
        const QString queryId = _storeQueryIdFromRequest(id);
        if (queryId.isEmpty() || seen.contains(queryId))
            continue;
        seen.insert(queryId);
        result.append(queryId);
    }
    return result;
}

// The API knows a store only by its 14-digit CNPJ, never by its id or code.
QString DashboardService::_storeQueryIdFromRequest(const QString &id) const
{
    // Punctuation does not matter: an id with 14 digits in all is taken as a CNPJ and needs no
    // lookup.
    const QString digits = _onlyDigits(id);
    if (digits.size() == 14)
        return digits;
    const QString key = _storeKey(id);
    // A blank key would match a store whose code is blank.
    if (key.isEmpty())
        return {};
    // Id and code are compared without case or outer spaces, so " L01 " finds the store "l01". The
    // first match decides, even if its document is unusable and the result is therefore empty.
    for (const StoreAccess &store : m_session.stores) {
        if (_storeKey(store.id) == key || _storeKey(store.code) == key)
            return _storeQueryIdFromAccess(store);
    }
    return {};
}

QString DashboardService::_storeQueryIdFromAccess(const StoreAccess &store)
{
    const QString digits = _onlyDigits(store.document);
    // An empty result means the document is no full CNPJ; callers leave such a store out.
    return digits.size() == 14 ? digits : QString();
}

QString DashboardService::_onlyDigits(const QString &text)
{
    return payload::onlyDigits(text);
}

QString DashboardService::_storeKey(const QString &text)
{
    return text.trimmed().toLower();
}

QStringList DashboardService::_sessionStoreQueryIds() const
{
    // Keeps the session's order and, unlike _queryStoreIds, does not look for duplicates.
    QStringList ids;
    for (const StoreAccess &store : m_session.stores) {
        const QString id = _storeQueryIdFromAccess(store);
        if (!id.isEmpty())
            ids.append(id);
    }
    return ids;
}

// Shared by the summary and the item search. It throws through _tenantId, so it too has to be
// called inside beforeTraffic.
QueryItems DashboardService::_scopedQuery(const QDate &start,
                                          const QDate &end,
                                          const QStringList &storeIds) const
{
    QueryItems query{{QStringLiteral("tenantId"), _tenantId()},
                     {QStringLiteral("companyGroupId"), m_session.companyGroupId}};
    // The ids travel as one value joined by commas. When none is left after translation, the
    // parameter is absent instead of empty.
    const QString stores = _queryStoreIds(storeIds).join(QLatin1Char(','));
    if (!stores.isEmpty())
        query.append({QStringLiteral("storeIds"), stores});
    query.append({QStringLiteral("startDate"), _formatDate(start)});
    query.append({QStringLiteral("endDate"), _formatDate(end)});
    return query;
}

QFuture<void> DashboardService::_post(const QString &path, json::Object body) const
{
    // The continuation throws away the reply and leaves a QFuture<void>; it is skipped on failure,
    // which passes on to the caller's future.
    return m_api.post(path, body).then([](const json::Object &) {});
}

} // namespace orvex

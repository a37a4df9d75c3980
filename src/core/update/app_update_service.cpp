#include "core/update/app_update_service.h"

#include "core/config/app_config.h"

#include <QCoreApplication>

namespace orvex {

AppUpdateService::AppUpdateService(EndpointConfigRepository repository,
                                   AppInfo appInfo,
                                   std::chrono::milliseconds timeout)
    : m_repository(std::move(repository))
    , m_appInfo(std::move(appInfo))
    , m_timeout(timeout)
{}

QueryItems AppUpdateService::_query(const AppInfo &appInfo)
{
    QueryItems query{{QStringLiteral("productCode"), QStringLiteral("OrvexBI")},
                     {QStringLiteral("platform"), QStringLiteral("windows")},
                     {QStringLiteral("version"), appInfo.version}};
    bool ok = false;
    // Text that is not a whole number leaves the parameter out instead of failing the check: "
    // 0042 " is sent as 42, "1.2" is not sent.
    const qint64 build = appInfo.buildNumber.trimmed().toLongLong(&ok, 10);
    if (ok)
        query.append({QStringLiteral("buildNumber"), QString::number(build)});
    query.append({QStringLiteral("channel"), QStringLiteral("stable")});
    return query;
}

QFuture<AppUpdateDecision> AppUpdateService::check() const
{
    const AppInfo appInfo = m_appInfo;
    const auto timeout = m_timeout;
    // Continue on the UI thread: the client's network manager must live there.
    return m_repository.load()
        .then(QCoreApplication::instance(),
              [appInfo, timeout](const EndpointConfig &config) {
                  if (config.quovaApiBaseUrl.trimmed().isEmpty())
                      throw ApiException(QStringLiteral("Configure a API do Quova."));
                  const ApiClient client(
                      AppConfig::normalizeBaseUrl(config.quovaApiBaseUrl), {}, timeout);
                  return client
                      .get(QStringLiteral("/api/solvaneengine-updates/mobile-apps/effective"),
                           _query(appInfo))
                      .then([](const json::Object &answer) {
                          return AppUpdateDecision::fromJson(answer);
                      });
              })
        .unwrap();
}

} // namespace orvex

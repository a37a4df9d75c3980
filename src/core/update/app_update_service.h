#pragma once

#include "orvex/orvex_app_export.h"

#include "core/config/endpoint_config_repository.h"
#include "core/network/api_client.h"
#include "core/platform/app_info.h"
#include "core/update/app_update_decision.h"

#include <QFuture>

#include <chrono>

namespace orvex {

// Asks the platform whether this version of the application may be used and
// whether a newer one exists.
class ORVEX_APP_EXPORT AppUpdateService
{
public:
    explicit AppUpdateService(EndpointConfigRepository repository,
                              AppInfo appInfo = AppInfo::current(),
                              std::chrono::milliseconds timeout = ApiClient::kDefaultTimeout);

    QFuture<AppUpdateDecision> check() const;

    // The query of the check, in the order the platform expects.
    static QueryItems _query(const AppInfo &appInfo);

private:
    EndpointConfigRepository m_repository;
    AppInfo m_appInfo;
    std::chrono::milliseconds m_timeout;
};

} // namespace orvex

#pragma once

#include "orvex/orvex_app_export.h"

#include "core/config/endpoint_config.h"
#include "core/config/endpoint_config_repository.h"
#include "core/json/json_reader.h"
#include "core/network/api_client.h"
#include "features/auth/domain/access_scope.h"

#include <QFuture>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>
#include <vector>

namespace orvex {

// Signs users in at the platform API, verifies two-factor codes, refreshes
// sessions and binds a session to a company group. Platform answers vary
// between versions, so every field is read under an ordered list of alias
// keys; the lists are the wire format. The service keeps nothing between
// calls: each operation loads the endpoint configuration afresh and uses a
// new ApiClient.
class ORVEX_APP_EXPORT AuthService
{
public:
    explicit AuthService(EndpointConfigRepository repository,
                         std::chrono::milliseconds timeout = ApiClient::kDefaultTimeout);

    QFuture<AuthLoginResult> login(const QString &email, const QString &password) const;
    QFuture<AuthLoginResult> verifyTwoFactor(const QString &challengeId, const QString &code) const;
    QFuture<UserSession> refresh(const QString &refreshToken) const;
    QFuture<UserSession> selectCompanyGroup(const CompanyGroupAccess &group,
                                            const UserSession &session) const;

    // The failure of a group whose operational tenant is not linked yet.
    static ApiException tenantNotConfigured();

    // Payload readers (shared by login, two-factor, refresh and the runtime context).
    static AuthLoginResult _loginResultFromResponse(const json::Object &response,
                                                    const EndpointConfig &config);
    static std::optional<TwoFactorChallenge> _twoFactorChallenge(const json::Object &payload);
    static UserSession _sessionFromPayload(const json::Object &payload,
                                           const EndpointConfig &config);
    static json::Object _singleGroup(const json::Object &payload, const json::Object &erpContext);
    static QList<CompanyGroupAccess> _companyGroups(const json::Object &payload,
                                                    const json::Object &tenant,
                                                    const json::Object &single,
                                                    const json::Object &erpContext);
    static CompanyGroupAccess _groupFromMap(const json::Object &object, const json::Object &tenant);
    static QList<StoreAccess> _stores(const std::vector<const json::Object *> &objects);
    static std::vector<json::Object> _erpStores(const json::Object &context);
    static QStringList _permissions(const json::Value *value);
    static bool _isStaff(const QString &email);
    static QString _readOperationalApiBaseUrl(const json::Object &payload,
                                              const json::Object &context,
                                              const QString &fallback);
    // Fails unless the BI address is fit for the bearer token (see url_policy.h).
    static void _requireSafeOperationalApiBaseUrl(const QString &url);

    static const json::Object &_payload(const json::Object &response);
    static const json::Value *_readValue(const json::Object &object, std::string_view key);
    static QString _readString(const json::Object &object, json::Keys keys);
    static bool _readBool(const json::Object &object, json::Keys keys);

    // Tenant resolution of a company group.
    static bool _canResolveByBusinessGroup(const CompanyGroupAccess &group);
    static bool _shouldResolveTenantFromBusinessGroup(const CompanyGroupAccess &group);
    static bool _isTenantNotFound(const ApiException &exception);
    static bool _differsWhenBothPresent(const QString &a, const QString &b);
    static UserSession _sessionFromRuntimeContext(const UserSession &session,
                                                  const CompanyGroupAccess &group,
                                                  const json::Object &response);

private:
    QFuture<EndpointConfig> _requireConfig() const;
    ApiClient _quovaClient(const EndpointConfig &config, const QString &accessToken = {}) const;
    QFuture<AuthLoginResult> _postForLoginResult(const QString &path,
                                                 const json::Object &body) const;
    static QFuture<CompanyGroupAccess> _resolveGroupTenant(const ApiClient &client,
                                                           const CompanyGroupAccess &group);
    static QFuture<json::Object> _runtimeContext(const ApiClient &client, const QString &tenantId);
    static QFuture<UserSession> _contextSession(const ApiClient &client,
                                                const UserSession &session,
                                                const CompanyGroupAccess &target);

    EndpointConfigRepository m_repository;
    std::chrono::milliseconds m_timeout;
};

} // namespace orvex

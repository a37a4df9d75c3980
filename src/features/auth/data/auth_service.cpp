#include "features/auth/data/auth_service.h"

#include "features/auth/domain/tenant_not_configured.h"

#include "core/config/app_config.h"
#include "core/json/json_writer.h"

#include <QCoreApplication>
#include <QPromise>
#include <QUrl>

namespace orvex {

namespace {

const QString kConfigureQuova = QStringLiteral("Configure a API do Quova.");

// Gives a future that has already finished with the exception. Functions that return a future use
// it for failed preconditions, so callers have one error path and need no try block around the
// call itself.
template<typename T> QFuture<T> failedFuture(const ApiException &exception)
{
    QPromise<T> promise;
    promise.start();
    promise.setException(exception);
    promise.finish();
    return promise.future();
}

// Continuations run on the UI thread even when the client decoded the answer
// on a worker, so that follow-up requests are made where the client lives.
QObject *uiContext()
{
    return QCoreApplication::instance();
}

// Encodes reserved characters too, including the slash, so a value stays one path segment: "a/b"
// becomes "a%2Fb".
QString pathSegment(const QString &text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

} // namespace

AuthService::AuthService(EndpointConfigRepository repository, std::chrono::milliseconds timeout)
    : m_repository(std::move(repository))
    , m_timeout(timeout)
{}

ApiException AuthService::tenantNotConfigured()
{
    // The orvex:: prefix is required: without it the name would find this member function and call
    // itself for ever.
    return orvex::tenantNotConfigured();
}

// First step of the public operations. Without a Quova address the future fails here, and the
// continuations that would send a request are skipped.
QFuture<EndpointConfig> AuthService::_requireConfig() const
{
    return m_repository.load().then([](EndpointConfig config) {
        if (!config.hasQuovaApi())
            throw ApiException(kConfigureQuova);
        return config;
    });
}

// Login, two-factor and refresh leave the token empty; only the group selection passes the
// session's token.
ApiClient AuthService::_quovaClient(const EndpointConfig &config, const QString &accessToken) const
{
    return ApiClient(AppConfig::normalizeBaseUrl(config.quovaApiBaseUrl), accessToken, m_timeout);
}

QFuture<AuthLoginResult> AuthService::_postForLoginResult(const QString &path,
                                                          const json::Object &body) const
{
    const AuthService self = *this;
    return _requireConfig()
        .then(uiContext(),
              [self, path, body](const EndpointConfig &config) {
                  return self._quovaClient(config)
                      .post(path, body)
                      .then([config](const json::Object &response) {
                          return _loginResultFromResponse(response, config);
                      });
              })
        .unwrap();
}

QFuture<AuthLoginResult> AuthService::login(const QString &email, const QString &password) const
{
    json::Object body;
    body["email"] = json::textValue(email.trimmed());
    // The email is trimmed but the password is sent as typed, because spaces can be part of it.
    body["password"] = json::textValue(password);
    return _postForLoginResult(QStringLiteral("/api/erp/auth/login"), body);
}

QFuture<AuthLoginResult> AuthService::verifyTwoFactor(const QString &challengeId,
                                                      const QString &code) const
{
    // The challenge id travels in the path, encoded as one segment; only the code goes in the
    // body.
    json::Object body;
    body["code"] = json::textValue(code.trimmed());
    return _postForLoginResult(QStringLiteral("/api/erp/auth/2fa/challenges/") +
                                   pathSegment(challengeId) + QStringLiteral("/verify"),
                               body);
}

QFuture<UserSession> AuthService::refresh(const QString &refreshToken) const
{
    const AuthService self = *this;
    return _requireConfig()
        .then(uiContext(),
              [self, refreshToken](const EndpointConfig &config) {
                  if (refreshToken.trimmed().isEmpty())
                      throw ApiException(
                          QStringLiteral("Sessao segura nao encontrada neste aparelho."));
                  json::Object body;
                  body["refreshToken"] = json::textValue(refreshToken);
                  return self._quovaClient(config)
                      .post(QStringLiteral("/api/auth/refresh"), body)
                      .then([config](const json::Object &response) {
                          AuthLoginResult result = _loginResultFromResponse(response, config);
                          if (!result.session)
                              throw ApiException(
                                  QStringLiteral("Renovacao exige nova validacao de seguranca."));
                          return *result.session;
                      });
              })
        .unwrap();
}

QFuture<UserSession> AuthService::selectCompanyGroup(const CompanyGroupAccess &group,
                                                     const UserSession &session) const
{
    const AuthService self = *this;
    return _requireConfig()
        .then(uiContext(),
              [self, group, session](const EndpointConfig &config) {
                  const ApiClient client = self._quovaClient(config, session.accessToken);
                  QFuture<CompanyGroupAccess> target = _shouldResolveTenantFromBusinessGroup(group)
                                                           ? _resolveGroupTenant(client, group)
                                                           : QtFuture::makeReadyFuture(group);
                  return target
                      .then(uiContext(),
                            [client, session, group](const CompanyGroupAccess &resolved) {
                                return _contextSession(client, session, resolved)
                                    .then(
                                        uiContext(),
                                        [client, session, group](
                                            const QFuture<UserSession> &attempt) {
                                            try {
                                                return QtFuture::makeReadyFuture(attempt.result());
                                            } catch (const ApiException &failure) {
                                                if (!_isTenantNotFound(failure) ||
                                                    !_canResolveByBusinessGroup(group))
                                                    throw;
                                            }
                                            // The ERP does not know that tenant: ask the business
                                            // group once more.
                                            return _resolveGroupTenant(client, group)
                                                .then(uiContext(),
                                                      [client,
                                                       session](const CompanyGroupAccess &retried) {
                                                          return _contextSession(
                                                              client, session, retried);
                                                      })
                                                .unwrap();
                                        })
                                    .unwrap();
                            })
                      .unwrap();
              })
        .unwrap();
}

QFuture<UserSession> AuthService::_contextSession(const ApiClient &client,
                                                  const UserSession &session,
                                                  const CompanyGroupAccess &target)
{
    return _runtimeContext(client, target.tenantId)
        .then([session, target](const json::Object &response) {
            return _sessionFromRuntimeContext(session, target, response);
        });
}

QFuture<CompanyGroupAccess> AuthService::_resolveGroupTenant(const ApiClient &client,
                                                             const CompanyGroupAccess &group)
{
    if (!_canResolveByBusinessGroup(group))
        return failedFuture<CompanyGroupAccess>(tenantNotConfigured());
    const QString path = QStringLiteral("/api/erp/governance/business-groups/") +
                         pathSegment(group.id.trimmed()) + QStringLiteral("/tenant");
    return client.get(path).then([group](const json::Object &response) {
        const json::Object &payload = _payload(response);
        const QString tenant = _readString(payload, {"tenantId", "quovaTenantId"});
        if (tenant.isEmpty())
            throw tenantNotConfigured();
        CompanyGroupAccess resolved;
        resolved.id = _readString(payload, {"businessGroupId"});
        if (resolved.id.isEmpty())
            resolved.id = group.id;
        resolved.name = _readString(payload, {"businessGroupName"});
        if (resolved.name.isEmpty())
            resolved.name = group.name;
        resolved.tenantId = tenant;
        resolved.stores = group.stores;
        return resolved;
    });
}

// A blank tenant is reported as "not configured" without a request; otherwise the path would
// contain an empty segment.
QFuture<json::Object> AuthService::_runtimeContext(const ApiClient &client, const QString &tenantId)
{
    const QString tenant = tenantId.trimmed();
    if (tenant.isEmpty())
        return failedFuture<json::Object>(tenantNotConfigured());
    return client.get(QStringLiteral("/api/erp/runtime/tenants/") + pathSegment(tenant) +
                      QStringLiteral("/context"));
}

// Accepts an optional sign followed by at least one digit, after trimming: "42" and "-7" pass,
// while "", "+" and "4a" do not. The range test admits ASCII digits only, unlike QChar::isDigit.
bool AuthService::_canResolveByBusinessGroup(const CompanyGroupAccess &group)
{
    const QString id = group.id.trimmed();
    if (id.isEmpty())
        return false;
    const qsizetype start =
        (id.front() == QLatin1Char('+') || id.front() == QLatin1Char('-')) ? 1 : 0;
    if (start == id.size())
        return false;
    for (qsizetype i = start; i < id.size(); ++i) {
        if (id.at(i) < QLatin1Char('0') || id.at(i) > QLatin1Char('9'))
            return false;
    }
    return true;
}

// Decides whether the tenant has to be looked up first. A blank tenant does, and so does one equal
// to the group id, because _groupFromMap can fill both from a lone "tenantId" key. With id "15",
// the tenants "" and "15" are looked up and "T9" is used as it is; a tenant with a leading zero,
// such as "015", is also kept.
bool AuthService::_shouldResolveTenantFromBusinessGroup(const CompanyGroupAccess &group)
{
    const QString tenant = group.tenantId.trimmed();
    if (tenant.isEmpty())
        return _canResolveByBusinessGroup(group);
    return _canResolveByBusinessGroup(group) && tenant == group.id.trimmed() &&
           !tenant.startsWith(QLatin1Char('0'));
}

// Recognises the failure by its message text, so a change in the platform's wording turns the
// retry off. Lower-casing comes first, which is why only lower-case accented letters are replaced:
// "Tenant ERP não encontrado" becomes "tenant erp nao encontrado" and matches.
bool AuthService::_isTenantNotFound(const ApiException &exception)
{
    QString text = exception.message().toLower();
    for (const QChar accented : {QChar(0xE3), QChar(0xE1), QChar(0xE2)})
        text.replace(accented, QLatin1Char('a'));
    for (const QChar accented : {QChar(0xE9), QChar(0xEA)})
        text.replace(accented, QLatin1Char('e'));
    return text.contains(QLatin1String("tenant erp")) &&
           text.contains(QLatin1String("nao encontrado"));
}

// A blank side means "unknown" and not "different": "7" against "" or " 7 " gives false, "7"
// against "8" gives true.
bool AuthService::_differsWhenBothPresent(const QString &a, const QString &b)
{
    const QString left = a.trimmed();
    const QString right = b.trimmed();
    return !left.isEmpty() && !right.isEmpty() && left != right;
}

UserSession AuthService::_sessionFromRuntimeContext(const UserSession &session,
                                                    const CompanyGroupAccess &group,
                                                    const json::Object &response)
{
    const json::Value *contextValue = _readValue(response, "loginContext");
    if (!contextValue || contextValue->is_null())
        contextValue = _readValue(response, "erpContext");
    const json::Object &context = json::asObject(contextValue);
    if (context.empty())
        throw ApiException(QStringLiteral("O Quova nao retornou o contexto operacional do grupo."));

    const QString contextTenant = _readString(context, {"tenantId"});
    const QString contextGroup = _readString(context, {"businessGroupId"});
    const std::vector<json::Object> erpStores = _erpStores(context);
    std::vector<const json::Object *> storeObjects;
    storeObjects.reserve(erpStores.size());
    for (const json::Object &store : erpStores)
        storeObjects.push_back(&store);
    QList<StoreAccess> stores = _stores(storeObjects);

    const bool otherScope = _differsWhenBothPresent(contextTenant, group.tenantId) ||
                            _differsWhenBothPresent(contextGroup, group.id);
    if (otherScope && !group.stores.isEmpty())
        stores = group.stores;
    if (stores.isEmpty()) {
        const QString message = _readString(context, {"message", "mensagem"});
        throw ApiException(
            message.isEmpty()
                ? QStringLiteral("O grupo selecionado nao possui lojas habilitadas no Quova.")
                : message);
    }

    CompanyGroupAccess bound;
    bound.id = group.id.trimmed().isEmpty() ? contextGroup : group.id;
    bound.name =
        group.name.trimmed().isEmpty() ? _readString(context, {"businessGroupName"}) : group.name;
    bound.tenantId = group.tenantId.trimmed().isEmpty() ? contextTenant : group.tenantId;
    bound.stores = stores;

    const QStringList permissions = _permissions(_readValue(context, "permissions"));
    const QString baseUrl =
        _readOperationalApiBaseUrl(response, context, session.operationalApiBaseUrl);
    if (baseUrl.trimmed().isEmpty())
        throw ApiException(QStringLiteral(
            "O Quova nao retornou o link operacional do FieldRelayV2 para este grupo."));
    _requireSafeOperationalApiBaseUrl(baseUrl);
    return session.withOperationalCompanyGroup(
        bound, baseUrl, permissions.isEmpty() ? std::nullopt : std::optional(permissions));
}

} // namespace orvex

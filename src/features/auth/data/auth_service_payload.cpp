// How AuthService reads the platform's login, two-factor and refresh answers.
#include "features/auth/data/auth_service.h"

#include "core/config/app_config.h"
#include "core/json/json_text.h"
#include "core/json/json_writer.h"
#include "core/network/url_policy.h"

namespace orvex {

namespace {

// Reader behind _readValue and _readString. The calls to json::findExact in this file bypass it
// and its key matching.
constexpr json::Reader kAliases{json::ReaderRules{json::KeyMatch::Aliases}};

// The order of the list is the priority. JSON null counts as missing, so it does not hide a later
// candidate, but an empty array or object is not null and does win.
const json::Value *firstNonNullOf(std::initializer_list<const json::Value *> values)
{
    for (const json::Value *value : values) {
        if (value && !value->is_null())
            return value;
    }
    return nullptr;
}

} // namespace

const json::Value *AuthService::_readValue(const json::Object &object, std::string_view key)
{
    return kAliases.value(object, key);
}

QString AuthService::_readString(const json::Object &object, json::Keys keys)
{
    return kAliases.text(object, keys);
}

// A real boolean ends the search, even when it is false, while text counts only if it is truthy
// and otherwise lets the next key decide. So false under the first key hides true under the
// second, but an untruthy text or a number does not.
bool AuthService::_readBool(const json::Object &object, json::Keys keys)
{
    for (std::string_view key : keys) {
        const json::Value *value = _readValue(object, key);
        if (!value)
            continue;
        if (value->is_bool())
            return value->get_bool();
        if (value->is_string() && json::isTruthyText(value->get_string()))
            return true;
    }
    return false;
}

// Accepts answers wrapped in a "data" object as well as bare ones. The result is a reference into
// the response, which must outlive it; do not pass a temporary and keep the result.
const json::Object &AuthService::_payload(const json::Object &response)
{
    const json::Value *data = _readValue(response, "data");
    return data && data->is_object() ? data->get_object() : response;
}

// Anything but an array gives an empty list. Order and duplicates are kept.
QStringList AuthService::_permissions(const json::Value *value)
{
    QStringList permissions;
    if (value && value->is_array()) {
        for (const json::Value &element : value->get_array())
            permissions.append(json::textForm(element));
    }
    return permissions;
}

bool AuthService::_isStaff(const QString &email)
{
    const QString domain = AppConfig::staffEmailDomain();
    return !domain.isEmpty() && email.trimmed().toLower().endsWith(QLatin1Char('@') + domain);
}

AuthLoginResult AuthService::_loginResultFromResponse(const json::Object &response,
                                                      const EndpointConfig &config)
{
    const json::Object &payload = _payload(response);
    // The challenge has to be looked for first: an answer that asks for a second factor need not
    // hold an access token, and the session reader throws without one.
    if (auto challenge = _twoFactorChallenge(payload))
        return AuthLoginResult::ofChallenge(*challenge);
    return AuthLoginResult::ofSession(_sessionFromPayload(payload, config));
}

std::optional<TwoFactorChallenge> AuthService::_twoFactorChallenge(const json::Object &payload)
{
    const json::Object &challenge =
        json::asObject(firstNonNullOf({json::findExact(payload, "twoFactor"),
                                       json::findExact(payload, "mfa"),
                                       json::findExact(payload, "challenge")}));
    // Either the flag or an id is enough to make a challenge. Neither means an ordinary session;
    // the flag without an id is an error, because verifyTwoFactor needs the id for its path.
    const bool required = _readBool(payload, {"requiresTwoFactor", "requiresMfa"}) ||
                          _readBool(challenge, {"required", "requiresTwoFactor"});
    const QString id = _readString(challenge, {"challengeId", "id", "token"});
    if (!required && id.isEmpty())
        return std::nullopt;
    if (id.isEmpty())
        throw ApiException(QStringLiteral("O Quova nao retornou o desafio de 2 fatores."));
    return TwoFactorChallenge{id,
                              _readString(challenge, {"deliveryTarget", "maskedEmail", "target"})};
}

// Builds the session in an order that matters: token, groups, chosen group, tenant, then address.
// Each required part throws as soon as it is missing, so a caller never gets a half-filled
// session.
UserSession AuthService::_sessionFromPayload(const json::Object &payload,
                                             const EndpointConfig &config)
{
    UserSession session;
    session.accessToken = _readString(payload, {"accessToken", "token", "jwt"});
    if (session.accessToken.isEmpty())
        throw ApiException(QStringLiteral("O Quova nao retornou token de acesso."));

    const json::Object &user = json::asObject(_readValue(payload, "user"));
    const json::Object &tenant = json::asObject(_readValue(payload, "tenant"));
    const json::Object &erpContext = json::asObject(_readValue(payload, "erpContext"));
    const json::Object single = _singleGroup(payload, erpContext);
    const QList<CompanyGroupAccess> groups = _companyGroups(payload, tenant, single, erpContext);
    if (groups.isEmpty()) {
        // The platform's own explanation, if it sent one, is shown in place of the general text.
        const QString message = _readString(erpContext, {"message", "mensagem"});
        throw ApiException(
            message.isEmpty()
                ? QStringLiteral("O Quova nao retornou grupos empresariais habilitados.")
                : message);
    }

    session.email = _readString(user, {"email", "userName", "username"});
    // One of three signs is enough: the email domain, the user's kind, or a flag in the payload.
    // The result matters below, where staff may go on without a tenant.
    session.isStaff = _isStaff(session.email) ||
                      _readString(user, {"kind", "type"}).toLower() == QLatin1String("staff") ||
                      _readBool(payload, {"isStaff", "staff"});

    // With a single group in the payload the list's first group is chosen,
    // even when the list holds more.
    const std::optional<CompanyGroupAccess> chosen =
        (groups.size() == 1 || !single.empty()) ? std::optional(groups.first()) : std::nullopt;
    // With three groups and no single one, nothing is chosen: the tenant comes from the payload,
    // the group id and stores stay unset, and selectCompanyGroup can bind a group later.
    session.tenantId =
        chosen ? chosen->tenantId : _readString(tenant, {"id", "tenantId", "quovaTenantId"});
    if (!session.isStaff && chosen && session.tenantId.trimmed().isEmpty())
        throw tenantNotConfigured();

    session.operationalApiBaseUrl =
        _readOperationalApiBaseUrl(payload, erpContext, config.orvexApiBaseUrl);
    // A missing address is an error only once a group is chosen. Without one the session may start
    // with a blank address, as the runtime context can supply it when a group is selected.
    if (session.operationalApiBaseUrl.trimmed().isEmpty() && chosen)
        throw ApiException(QStringLiteral(
            "O Quova nao retornou o link operacional do FieldRelayV2 para este grupo."));
    _requireSafeOperationalApiBaseUrl(session.operationalApiBaseUrl);

    session.refreshToken = _readString(payload, {"refreshToken", "refresh_token"});
    session.userId = _readString(user, {"id", "userId"});
    // The email is the last resort, so the name is blank only if the user object has none of
    // these.
    session.userName = _readString(user, {"name", "fullName", "username", "email"});
    session.tenantName = _readString(tenant, {"name", "tenantName"});
    if (session.tenantName.isEmpty())
        session.tenantName = _readString(erpContext, {"businessGroupName"});
    if (chosen) {
        session.companyGroupId = chosen->id;
        session.stores = chosen->stores;
    }
    session.companyGroups = groups;
    const json::Value *permissions = json::findExact(payload, "permissions");
    // Only a missing or null value falls back to the context; an empty array in the payload stands
    // and gives no permissions.
    if (!permissions || permissions->is_null())
        permissions = json::findExact(erpContext, "permissions");
    session.permissions = _permissions(permissions);
    return session;
}

// Returns the one group the answer points to, or an empty object if there is none. A group given
// in the payload wins; otherwise one is assembled from the ERP context.
json::Object AuthService::_singleGroup(const json::Object &payload, const json::Object &erpContext)
{
    const json::Object &given = json::asObject(
        firstNonNullOf({_readValue(payload, "companyGroup"), _readValue(payload, "group")}));
    if (!given.empty())
        return given;
    const QString businessGroupId = _readString(erpContext, {"businessGroupId"});
    if (businessGroupId.isEmpty())
        return {};
    json::Array stores;
    // _erpStores returns a fresh vector that lives for the whole loop, so its elements can be
    // moved out.
    for (json::Object &store : _erpStores(erpContext))
        stores.emplace_back(std::move(store));
    json::Object single;
    // These keys must stay among the aliases that _groupFromMap reads, since the assembled object
    // goes through it like one from the platform.
    single["businessGroupId"] = json::textValue(businessGroupId);
    single["businessGroupName"] = json::textValue(_readString(erpContext, {"businessGroupName"}));
    single["tenantId"] = json::textValue(_readString(erpContext, {"tenantId"}));
    single["stores"] = std::move(stores);
    return single;
}

// Tries three sources and stops at the first that gives a group: the group list, the single group,
// then the list of companies, where each company becomes a group of its own.
QList<CompanyGroupAccess> AuthService::_companyGroups(const json::Object &payload,
                                                      const json::Object &tenant,
                                                      const json::Object &single,
                                                      const json::Object &erpContext)
{
    QList<CompanyGroupAccess> groups;
    // The first list that is not null is the only one read. An empty "companyGroups" therefore
    // hides a filled "groups", and the search moves on to the single group.
    const json::Value *source = firstNonNullOf({_readValue(payload, "companyGroups"),
                                                _readValue(payload, "groups"),
                                                _readValue(payload, "gruposEmpresariais"),
                                                _readValue(erpContext, "availableTenants")});
    for (const json::Object *element : json::objectsOf(source))
        groups.append(_groupFromMap(*element, tenant));
    if (!groups.isEmpty())
        return groups;
    if (!single.empty())
        return {_groupFromMap(single, tenant)};

    const json::Object &user = json::asObject(_readValue(payload, "user"));
    const json::Value *companies = firstNonNullOf(
        {_readValue(erpContext, "authorizedCompanies"), _readValue(user, "operatingCompanies")});
    for (const json::Object *element : json::objectsOf(companies))
        groups.append(_groupFromMap(*element, tenant));
    return groups;
}

// "tenantId" serves as an alias of the id too, so an object holding only tenantId "15" gets both
// id and tenant "15". _shouldResolveTenantFromBusinessGroup treats that pair as a tenant still to
// be looked up.
CompanyGroupAccess AuthService::_groupFromMap(const json::Object &object,
                                              const json::Object &tenant)
{
    CompanyGroupAccess group;
    group.id =
        _readString(object, {"id", "companyGroupId", "businessGroupId", "tenantId", "grupoId"});
    group.name =
        _readString(object, {"name", "companyGroupName", "businessGroupName", "legalName", "nome"});
    group.tenantId = _readString(object, {"tenantId", "quovaTenantId"});
    // A group that names no tenant takes the one at the top level of the answer.
    if (group.tenantId.isEmpty())
        group.tenantId = _readString(tenant, {"id", "tenantId", "quovaTenantId"});
    group.stores =
        _stores(json::objectsOf(kAliases.firstNonNull(object, {"stores", "lojas", "branches"})));
    return group;
}

// Copies the fields out, so the objects need to live only for the duration of the call. A store is
// added even if some of its fields are blank.
QList<StoreAccess> AuthService::_stores(const std::vector<const json::Object *> &objects)
{
    QList<StoreAccess> stores;
    stores.reserve(qsizetype(objects.size()));
    for (const json::Object *o : objects) {
        stores.append(StoreAccess{
            _readString(*o, {"id", "storeId", "lojaId", "filialId"}),
            _readString(*o, {"name", "storeName", "nome", "fantasia"}),
            _readString(*o, {"code", "codigo", "codLoja", "codFilial"}),
            _readString(*o, {"document", "cnpj", "cpfCnpj", "cpf_cnpj", "documento"}),
        });
    }
    return stores;
}

// Prefers full store objects and uses the bare id list only when there are none. The ids "7" and "
// " give one store with id "7" and name "Loja 7"; the blank one is skipped.
std::vector<json::Object> AuthService::_erpStores(const json::Object &context)
{
    std::vector<json::Object> stores;
    for (const json::Object *store : json::objectsOf(_readValue(context, "authorizedStores")))
        stores.push_back(*store);
    if (!stores.empty())
        return stores;
    const json::Value *ids = _readValue(context, "authorizedStoreIds");
    if (!ids || !ids->is_array())
        return stores;
    for (const json::Value &element : ids->get_array()) {
        const QString id = json::textForm(element).trimmed();
        if (id.isEmpty())
            continue;
        json::Object store;
        // The keys match the first aliases in _stores, which reads these objects later.
        store["id"] = json::textValue(id);
        store["name"] = json::textValue(QStringLiteral("Loja ") + id);
        stores.push_back(std::move(store));
    }
    return stores;
}

// Blank passes, so a caller that needs an address must test for that itself, as both session
// builders do.
void AuthService::_requireSafeOperationalApiBaseUrl(const QString &url)
{
    // The session's token goes to this address with every dashboard request.
    if (url.trimmed().isEmpty())
        return;
    switch (baseUrlProblem(url)) {
    case UrlProblem::none:
        return;
    case UrlProblem::clearText:
        throw ApiException(QStringLiteral(
            "O Quova retornou um link operacional do FieldRelayV2 sem https para este grupo; "
            "use https para enderecos fora deste computador."));
    // Every other problem is refused, so a value added to UrlProblem later is rejected until it
    // gets a case of its own.
    default:
        throw ApiException(QStringLiteral(
            "O Quova retornou um link operacional do FieldRelayV2 invalido para este grupo."));
    }
}

// The first address that is not empty wins, from the most specific place to the least: the "api"
// object, the context, the top level of the payload, then the caller's fallback. The fallback is
// the configured address at sign-in and the session's current one when a group is selected.
QString AuthService::_readOperationalApiBaseUrl(const json::Object &payload,
                                                const json::Object &context,
                                                const QString &fallback)
{
    const json::Keys aliases = {"orvexApiBaseUrl",
                                "orvex_api_base_url",
                                "orvexBiApiBaseUrl",
                                "orvex_bi_api_base_url",
                                "orvexBaseUrl",
                                "orvex_base_url"};
    QString url = _readString(json::asObject(_readValue(payload, "api")), aliases);
    if (url.isEmpty())
        url = _readString(context, aliases);
    if (url.isEmpty())
        url = _readString(payload, aliases);
    if (url.isEmpty())
        url = fallback;
    // The fallback is normalised as well, so the callers' blank and address checks see one form
    // whatever the source.
    return AppConfig::normalizeBaseUrl(url);
}

} // namespace orvex

/*
 * Handles the platform routes: each handler reads its input, throws ApiError to refuse, and
 * otherwise sends a JSON answer; the wrapper added at registration turns the throw into a
 * response. A login ends either in the session payload or in an open challenge, which the
 * verification handler must see accepted before it builds that same payload. Refresh ends there
 * too, after redeeming its token. The tenant and context handlers start from the bearer token and
 * then check access to the group. User lookups hold the database mutex in short scopes, and
 * handlers release it before building the payload, which locks it again.
 */
#include "api/platform_api.h"

#include "api/http_support.h"
#include "api/standin_services.h"
#include "core/database.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace orvex::standin {
namespace {

// Keeps the order of the first list and drops stores whose id is not allowed; an allowed id that
// is not in the first list adds nothing. Stores 1, 2, 3 with allowed 3, 1 give 1, then 3.
boost::json::array storesJson(const std::vector<StoreRow> &stores,
                              const std::vector<std::int64_t> &allowed)
{
    boost::json::array list;
    for (const StoreRow &store : stores) {
        if (std::find(allowed.begin(), allowed.end(), store.id) == allowed.end())
            continue;
        list.push_back({{"id", std::to_string(store.id)},
                        {"name", store.tradeName},
                        {"code", store.code},
                        {"document", formattedCnpj(store.cnpj)}});
    }
    return list;
}

boost::json::array permissionsJson(const GroupAccess &access)
{
    boost::json::array list;
    for (const auto &p : access.permissions)
        list.emplace_back(p);
    return list;
}

// "diretoria@grupoaurora.example" becomes "d*******@grupoaurora.example".
std::string maskedEmail(const std::string &email)
{
    const auto at = email.find('@');
    // An @ in first place has to be caught here as well: at is unsigned, so at - 1 would wrap
    // round to a huge star count below.
    if (at == std::string::npos || at == 0)
        return "***";
    return email.substr(0, 1) + std::string(at - 1, '*') + email.substr(at);
}

// Issues a new pair of tokens on each call, so call it only once the user is fully signed in. It
// locks the database mutex itself; a caller that still held a plain mutex would deadlock here.
boost::json::object sessionPayload(StandinServices &services, const UserRecord &user)
{
    const IssuedTokens tokens = services.sessions.issue(user.id);
    // The access list is taken out under the lock, and the JSON is then built from it without
    // holding up other users of the database.
    std::vector<GroupAccess> access;
    {
        std::lock_guard lock(services.db.mutex());
        access = services.users.groupsOf(user);
    }
    boost::json::array groups;
    boost::json::array permissions;
    for (const GroupAccess &entry : access) {
        const GroupRow *group = services.chain.group(entry.groupId);
        boost::json::object item{{"id", std::to_string(group->id)}, {"name", group->name}};
        // The key is left out, not sent as null, when the group has no login tenant. The tenant
        // route reads a different field, tenantId, and does send null.
        if (!group->loginTenantId.empty())
            item["tenantId"] = group->loginTenantId;
        item["stores"] = storesJson(services.chain.storesOf(group->id), entry.storeIds);
        groups.push_back(std::move(item));
        // The session-wide permissions are filled only when the user belongs to exactly one group.
        // With none or several the array stays empty, as one list could not say which group it
        // applies to; runtimeContext gives the permissions for a single tenant.
        if (access.size() == 1)
            permissions = permissionsJson(entry);
    }
    return {{"data",
             {{"accessToken", tokens.accessToken},
              {"refreshToken", tokens.refreshToken},
              {"tokenType", "Bearer"},
              {"expiresIn", tokens.expiresIn},
              {"user",
               {{"id", std::to_string(user.id)},
                {"name", user.name},
                {"email", user.email},
                {"kind", user.isStaff ? "staff" : "customer"}}},
              {"companyGroups", std::move(groups)},
              {"permissions", std::move(permissions)},
              {"api", {{"orvexApiBaseUrl", services.biBaseUrl}}}}}};
}

std::string lowerTrimmed(const std::string &text)
{
    std::string lower = trimmed(text);
    for (char &c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

// 429 while this address or e-mail has failed too often; the client shows the message.
void refuseWhileThrottled(StandinServices &services,
                          const httplib::Request &request,
                          httplib::Response &response,
                          const std::string &email)
{
    const std::int64_t wait =
        services.loginThrottle.secondsUntilAllowed(request.remote_addr, email);
    if (wait <= 0)
        return;
    // Rounds up so that the message does not promise too short a wait: 60 seconds give 119 / 60 =
    // 1 minute, 61 give 120 / 60 = 2. The header carries the exact seconds.
    const std::int64_t minutes = (wait + 59) / 60;
    response.set_header("Retry-After", std::to_string(wait));
    throw ApiError(429,
                   "Muitas tentativas de entrada sem sucesso. Tente novamente em " +
                       std::to_string(minutes) + (minutes == 1 ? " minuto." : " minutos."));
}

// Returns a copy of the user, so the caller can go on after the lock is released. A valid token
// whose user no longer exists gets the same 401 as a bad token.
UserRecord requireUser(StandinServices &services, const httplib::Request &request)
{
    const auto userId = services.sessions.userOfAccessToken(bearerToken(request));
    if (!userId)
        throw ApiError(401, "Sessao expirada ou token invalido. Entre novamente.");
    std::lock_guard lock(services.db.mutex());
    const auto user = services.users.byId(*userId);
    if (!user)
        throw ApiError(401, "Sessao expirada ou token invalido. Entre novamente.");
    return *user;
}

void login(StandinServices &services, const httplib::Request &request, httplib::Response &response)
{
    const auto body = jsonBody(request);
    // The normalised address is the key for both the throttle and the credentials lookup, so
    // different spellings in case or outer spaces count as one account. The password is taken as
    // typed, without trimming.
    const std::string email = lowerTrimmed(requiredText(body, "email"));
    const std::string password = requiredText(body, "password");
    // Runs before the lookup and the slow hash, so a throttled attempt costs neither.
    refuseWhileThrottled(services, request, response, email);
    std::optional<StoredCredentials> stored;
    {
        std::lock_guard lock(services.db.mutex());
        stored = services.users.credentialsOf(email);
    }
    // The slow hash runs outside the lock: other requests go on meanwhile.
    const std::optional<UserRecord> user = UserDirectory::checkPassword(stored, password);
    // An unknown address also arrives here, as empty stored credentials, and counts as a failure.
    // The answer is the same as for a wrong password, so it does not tell which of the two was
    // wrong.
    if (!user) {
        services.loginThrottle.recordFailure(request.remote_addr, email);
        throw ApiError(401, "E-mail ou senha invalidos.");
    }
    services.loginThrottle.recordSuccess(email);
    // Without a second factor the tokens go out at once. Otherwise the answer holds only the
    // challenge id and the masked address, and tokens have to wait for verifyTwoFactor.
    if (!user->twoFactor) {
        sendJson(response, 200, sessionPayload(services, *user));
        return;
    }
    const PendingChallenge challenge = services.sessions.openChallenge(user->id);
    const std::string target = maskedEmail(user->email);
    // The stand-in's mail server: the code goes to the console, as a mailbox would get it.
    std::printf("[correio] Codigo de verificacao enviado para %s: %s\n",
                target.c_str(),
                challenge.code.c_str());
    // Standard output may be buffered when it is redirected; the flush makes the code appear while
    // the user is waiting for it.
    std::fflush(stdout);
    sendJson(response,
             200,
             {{"data",
               {{"requiresTwoFactor", true},
                {"twoFactor",
                 {{"challengeId", challenge.challengeId},
                  {"deliveryTarget", target},
                  {"channel", "email"},
                  {"expiresInSeconds", 600}}}}}});
}

// The challenge id comes from the path and the code from the body. No bearer token is asked for,
// since the user has none yet at this point.
void verifyTwoFactor(StandinServices &services,
                     const httplib::Request &request,
                     httplib::Response &response)
{
    const auto body = jsonBody(request);
    const std::string code = trimmed(requiredText(body, "code"));
    // Filled in by verifyChallenge and read only after the accepted case; each refusal in the
    // switch throws, so the 0 is not used for a lookup.
    std::int64_t userId = 0;
    switch (services.sessions.verifyChallenge(request.matches[1].str(), code, userId)) {
    case SessionStore::ChallengeResult::wrongCode:
        throw ApiError(401, "Codigo invalido. Confira o codigo enviado por e-mail.");
    case SessionStore::ChallengeResult::unknownOrExpired:
        throw ApiError(401, "Desafio de 2 fatores expirado ou inexistente. Entre novamente.");
    case SessionStore::ChallengeResult::tooManyAttempts:
        throw ApiError(429, "Muitas tentativas. Entre novamente para receber outro codigo.");
    case SessionStore::ChallengeResult::accepted:
        break;
    }
    // The user is read again here because the challenge yields only an id, and the record may have
    // gone since the login.
    std::optional<UserRecord> user;
    {
        std::lock_guard lock(services.db.mutex());
        user = services.users.byId(userId);
    }
    if (!user)
        throw ApiError(401, "Usuario nao encontrado.");
    sendJson(response, 200, sessionPayload(services, *user));
}

void refresh(StandinServices &services,
             const httplib::Request &request,
             httplib::Response &response)
{
    const auto body = jsonBody(request);
    const auto userId =
        services.sessions.redeemRefreshToken(trimmed(requiredText(body, "refreshToken")));
    // Stays empty both when the token is refused and when its user no longer exists, so a single
    // check below covers the two cases with one message.
    std::optional<UserRecord> user;
    if (userId) {
        std::lock_guard lock(services.db.mutex());
        user = services.users.byId(*userId);
    }
    if (!user)
        throw ApiError(401, "Sessao expirada. Entre novamente com e-mail e senha.");
    sendJson(response, 200, sessionPayload(services, *user));
}

void businessGroupTenant(StandinServices &services,
                         const httplib::Request &request,
                         httplib::Response &response)
{
    const UserRecord user = requireUser(services, request);
    const std::string id = request.matches[1].str();
    const GroupRow *group = nullptr;
    // std::stoi throws for text that does not start with a number and for one too large for an
    // int. Swallowing that leaves group null, so such an id ends in the same 404 as an unknown
    // group instead of an unexpected failure.
    try {
        group = services.chain.group(std::stoi(id));
    } catch (const std::exception &) {
    }
    if (!group)
        throw ApiError(404, "Grupo empresarial nao encontrado.");
    std::optional<GroupAccess> access;
    {
        std::lock_guard lock(services.db.mutex());
        access = services.users.accessTo(user, group->id);
    }
    // Existence is checked before access: an unknown group gives 404, a known one the user may not
    // use gives 403.
    if (!access)
        throw ApiError(403, "Usuario sem acesso a este grupo empresarial.");
    boost::json::object data{{"businessGroupId", std::to_string(group->id)},
                             {"businessGroupName", group->name}};
    // A group without a tenant still gets the key, with null, so the client can tell that the
    // group was found but has no tenant.
    data["tenantId"] =
        group->tenantId.empty() ? boost::json::value(nullptr) : boost::json::value(group->tenantId);
    sendJson(response, 200, {{"data", std::move(data)}});
}

// Finds the group by tenant id, where businessGroupTenant goes by group id, and then applies the
// same access check. The stores listed are those of the group cut down to the ones this user may
// see.
void runtimeContext(StandinServices &services,
                    const httplib::Request &request,
                    httplib::Response &response)
{
    const UserRecord user = requireUser(services, request);
    const GroupRow *group = services.chain.groupByTenant(request.matches[1].str());
    if (!group)
        throw ApiError(404, "Tenant ERP não encontrado para o contexto solicitado.");
    std::optional<GroupAccess> access;
    {
        std::lock_guard lock(services.db.mutex());
        access = services.users.accessTo(user, group->id);
    }
    if (!access)
        throw ApiError(403, "Usuario sem acesso a este tenant.");
    sendJson(
        response,
        200,
        {{"loginContext",
          {{"tenantId", group->tenantId},
           {"businessGroupId", std::to_string(group->id)},
           {"businessGroupName", group->name},
           {"authorizedStores", storesJson(services.chain.storesOf(group->id), access->storeIds)},
           {"permissions", permissionsJson(*access)}}},
         {"api", {{"orvexApiBaseUrl", services.biBaseUrl}}}});
}

// Needs no sign-in. The answer depends on the configured update mode alone; the version the client
// sends is not compared with anything.
void updateDecision(StandinServices &services,
                    const httplib::Request &request,
                    httplib::Response &response)
{
    if (requiredParam(request, "productCode") != "OrvexBI")
        throw ApiError(404, "Produto sem politica de atualizacao cadastrada.");
    // These two calls only insist that the parameters are present; their values are dropped.
    requiredParam(request, "platform");
    requiredParam(request, "version");
    const UpdateMode mode = services.options.update;
    boost::json::object answer{
        {"status", mode == UpdateMode::none ? "up_to_date" : "update_available"},
        {"updateAvailable", mode != UpdateMode::none},
        {"forceUpdate", mode == UpdateMode::mandatory}};
    if (mode == UpdateMode::none) {
        answer["message"] = "O Orvex BI esta atualizado.";
        answer["latest"] = nullptr;
    } else {
        answer["message"] =
            mode == UpdateMode::mandatory
                ? "Esta versao do Orvex BI nao e mais suportada. Atualize para continuar."
                : "Uma nova versao do Orvex BI esta disponivel.";
        answer["latest"] = {
            {"version", "1.1.0"},
            {"buildNumber", 42},
            {"downloadUrl", services.platformBaseUrl + "/downloads/OrvexBI-1.1.0-setup.exe"},
            {"releaseNotes", "Curva ABC com filtro de negativos e metas mensais por loja."}};
    }
    sendJson(response, 200, answer);
}

} // namespace

void registerPlatformRoutes(httplib::Server &server, StandinServices &services)
{
    // Adapts a plain handler function to the server's handler type and puts guarded around it, so
    // that an ApiError thrown inside becomes a JSON answer. The function pointer is captured by
    // value because it must outlast this call, while services is captured by reference and so must
    // live as long as the server handles requests.
    auto bind = [&services](void (*handler)(
                    StandinServices &, const httplib::Request &, httplib::Response &)) {
        return guarded([&services, handler](const httplib::Request &q, httplib::Response &r) {
            handler(services, q, r);
        });
    };
    server.Post("/api/erp/auth/login", bind(login));
    // The bracketed part of the pattern is what the handler reads as matches[1]; it takes one path
    // segment, without a slash. Adding another group before it would shift that index.
    server.Post(R"(/api/erp/auth/2fa/challenges/([^/]+)/verify)", bind(verifyTwoFactor));
    server.Post("/api/auth/refresh", bind(refresh));
    server.Get(R"(/api/erp/governance/business-groups/([^/]+)/tenant)", bind(businessGroupTenant));
    server.Get(R"(/api/erp/runtime/tenants/([^/]+)/context)", bind(runtimeContext));
    server.Get("/api/solvaneengine-updates/mobile-apps/effective", bind(updateDecision));
}

} // namespace orvex::standin

/*
 * Decides who is asking and which stores they may see. A request passes through the token check,
 * then the match of tenant and group, then the user's access to that group, and for queries the
 * store filter; the first failed check throws an ApiError. The resulting BiScope carries the
 * stores and permissions that handlers work with. The database mutex is held only for short user
 * lookups, so callers must not hold it when they come in.
 */
#include "api/bi_scope.h"

#include "api/http_support.h"
#include "api/standin_services.h"
#include "core/calendar.h"
#include "core/database.h"

#include <algorithm>
#include <mutex>
#include <set>

namespace orvex::standin {
// Turns the token into a user id through the sessions, then loads the user under the lock. The
// record is returned by value, so it can be used after the lock is released.
UserRecord requireBiUser(StandinServices &services, const httplib::Request &request)
{
    const std::string token = bearerToken(request);
    const auto userId = token.empty() ? std::nullopt : services.sessions.userOfAccessToken(token);
    if (!userId)
        throw ApiError(401, "Sessao expirada. Entre novamente para continuar.");
    std::lock_guard lock(services.db.mutex());
    // A live session may name a user that is no longer found; the client gets the same 401 as for
    // an expired token.
    const auto user = services.users.byId(*userId);
    if (!user)
        throw ApiError(401, "Sessao expirada. Entre novamente para continuar.");
    return *user;
}

namespace {

// Builds the scope with every store the user may see, in group order, and selects them all; a
// filter can narrow that later.
BiScope scopeFor(StandinServices &services,
                 const UserRecord &user,
                 const std::string &tenantId,
                 const std::string &groupId)
{
    const GroupRow *group = nullptr;
    // Text that isn't a number or doesn't fit an int makes stoi throw, and "12abc" parses as 12
    // but uses only 2 of 5 characters. Each case leaves group null and ends in the 403 below, like
    // an unknown group.
    try {
        std::size_t used = 0;
        const int id = std::stoi(groupId, &used);
        group = used == groupId.size() ? services.chain.group(id) : nullptr;
    } catch (const std::exception &) {
    }
    // A group with an empty tenant id is refused outright, and an unknown group gets the same
    // answer as a wrong tenant.
    if (!group || group->tenantId.empty() || group->tenantId != tenantId)
        throw ApiError(403, "Tenant ou grupo empresarial fora do escopo deste usuario.");
    std::optional<GroupAccess> access;
    {
        // The inner block frees the mutex right after the lookup; the chain directory is read from
        // memory and needs no lock.
        std::lock_guard lock(services.db.mutex());
        access = services.users.accessTo(user, group->id);
    }
    if (!access)
        throw ApiError(403, "Usuario sem acesso a este grupo empresarial.");
    BiScope scope{user, group, {}, {}, access->permissions};
    const std::vector<StoreRow> groupStores = services.chain.storesOf(group->id);
    for (const StoreRow &store : groupStores)
        if (std::find(access->storeIds.begin(), access->storeIds.end(), store.id) !=
            access->storeIds.end())
            scope.authorised.push_back(store);
    scope.selected = scope.authorised;
    // Comparing sizes is enough because authorised is picked from groupStores and so can't hold a
    // store from elsewhere.
    scope.wholeGroup = scope.authorised.size() == groupStores.size();
    return scope;
}

// The storeIds filter names stores by their 14-digit CNPJ, comma-separated.
void applyStoreFilter(BiScope &scope, const std::string &filter)
{
    if (trimmed(filter).empty())
        return;
    std::vector<std::string> wanted;
    std::size_t from = 0;
    // The bound includes the end of the text, so a trailing comma yields one more, empty part and
    // is refused: after 14 digits and a comma, from is 15, equal to the size.
    while (from <= filter.size()) {
        const auto comma = filter.find(',', from);
        const std::string part = trimmed(
            filter.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
        if (part.size() != 14 ||
            !std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; }))
            throw ApiError(400, "storeIds deve listar CNPJs de 14 digitos separados por virgula.");
        wanted.push_back(part);
        if (comma == std::string::npos)
            break;
        from = comma + 1;
    }
    scope.selected.clear();
    for (const StoreRow &store : scope.authorised)
        if (std::find(wanted.begin(), wanted.end(), store.cnpj) != wanted.end())
            scope.selected.push_back(store);
    // The set drops repeats, so naming a store twice is accepted. If two different CNPJs are asked
    // for and one isn't authorised, 1 is compared with 2 and the whole request is refused instead
    // of being cut down silently.
    if (scope.selected.size() != std::set<std::string>(wanted.begin(), wanted.end()).size())
        throw ApiError(403, "Loja fora do escopo deste usuario.");
}

} // namespace

// Compares as text, so "007" doesn't match id 7. The pointer leads into this scope's own list and
// is valid only while that list lives unchanged; null means the store is not authorised.
const StoreRow *BiScope::authorisedStore(const std::string &storeId) const
{
    const std::string key = trimmed(storeId);
    for (const StoreRow &store : authorised)
        if (std::to_string(store.id) == key || store.cnpj == key)
            return &store;
    return nullptr;
}

void BiScope::requirePermission(const std::string &permission, const std::string &refusal) const
{
    if (std::find(permissions.begin(), permissions.end(), permission) == permissions.end())
        throw ApiError(403, refusal);
}

// The token is checked before the parameters are read, so a caller without a valid one gets 401
// and not 400.
BiScope authorizeQuery(StandinServices &services, const httplib::Request &request)
{
    const UserRecord user = requireBiUser(services, request);
    BiScope scope = scopeFor(services,
                             user,
                             requiredParam(request, "tenantId"),
                             requiredParam(request, "companyGroupId"));
    applyStoreFilter(scope, request.get_param_value("storeIds"));
    return scope;
}

// Applies no storeIds filter: selected stays equal to authorised, and handlers check the stores
// named in the body themselves.
BiScope authorizeBody(StandinServices &services,
                      const httplib::Request &request,
                      const boost::json::object &body)
{
    const UserRecord user = requireBiUser(services, request);
    return scopeFor(services,
                    user,
                    trimmed(requiredText(body, "tenantId")),
                    trimmed(requiredText(body, "companyGroupId")));
}

Period periodOf(const httplib::Request &request)
{
    const auto start = parseIsoDate(requiredParam(request, "startDate"));
    const auto end = parseIsoDate(requiredParam(request, "endDate"));
    if (!start || !end)
        throw ApiError(400, "Datas devem estar no formato AAAA-MM-DD.");
    if (*start > *end)
        throw ApiError(400, "A data inicial deve ser anterior ou igual a data final.");
    // Dates are day numbers here. 731 days span two years that include a leap day: 2023-01-01 to
    // 2025-01-01 is 365 + 366 and just passes, while one day more is refused.
    if (*end - *start > 731)
        throw ApiError(400, "Periodo maximo de consulta e de 2 anos.");
    return {*start, *end};
}

} // namespace orvex::standin

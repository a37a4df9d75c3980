/*
 * Reads and stores the operational benchmark of a company group: rating thresholds per state and
 * segment, store profiles, and ABC class percentages. getBenchmark authorises the query, takes the
 * database mutex and joins the results of benchmarksJson, profilesJson and abcJson in one answer.
 * saveBenchmark authorises the body, checks its shape and the caller's reach, then runs
 * mergeBenchmarks, mergeProfiles and saveAbc in one transaction. These helpers take no lock
 * themselves and rely on the mutex held by the two handlers. Bad input is reported by throwing
 * ApiError, which skips the commit.
 */
#include "api/bi_handlers.h"
#include "api/bi_scope.h"
#include "api/http_support.h"
#include "api/standin_services.h"
#include "core/database.h"

#include <array>
#include <cmath>
#include <mutex>

namespace orvex::standin {
namespace {

// Threshold columns in the order they are written to JSON.
const char *const thresholdKeys[] = {"ticketRuimMax",
                                     "ticketRazoavelMin",
                                     "ticketRazoavelMax",
                                     "ticketOkMin",
                                     "cuponsM2RuimMax",
                                     "cuponsM2RazoavelMin",
                                     "cuponsM2RazoavelMax",
                                     "cuponsM2OkMin",
                                     "areaFuncionarioRuimMax",
                                     "areaFuncionarioRazoavelMin",
                                     "areaFuncionarioRazoavelMax",
                                     "areaFuncionarioOkMin"};
// abcJson reads column i into key i and saveAbc binds key i to parameter 2 + i, so this order has
// to match columns a to e in both statements.
const char *const abcKeys[] = {"aPercent", "bPercent", "cPercent", "dPercent", "ePercent"};

// Sorted by position, so updating an entry does not move it in the list; a group without rows
// gives an empty array.
boost::json::array benchmarksJson(Database &db, int groupId)
{
    Statement query = db.prepare(
        "SELECT uf, segmento, ticket_ruim_max, ticket_razoavel_min, ticket_razoavel_max, "
        "ticket_ok_min, "
        "cupons_ruim_max, cupons_razoavel_min, cupons_razoavel_max, cupons_ok_min, area_ruim_max, "
        "area_razoavel_min, area_razoavel_max, area_ok_min, customizado FROM benchmark_item "
        "WHERE group_id = ?1 ORDER BY position");
    query.bind(1, groupId);
    boost::json::array list;
    while (query.step()) {
        boost::json::object item{{"uf", query.text(0)}, {"segmento", query.text(1)}};
        // State and segment take columns 0 and 1, so threshold i sits in column 2 + i: i = 0 reads
        // ticket_ruim_max and i = 11 reads area_ok_min from column 13. The SELECT has to name its
        // columns in the order of thresholdKeys.
        for (int i = 0; i < 12; ++i)
            item[thresholdKeys[i]] = query.real(2 + i);
        item["customizado"] = query.integer(14) != 0;
        list.push_back(std::move(item));
    }
    return list;
}

// The key a profile is listed under. A BI engine keeps what was typed when the profile was
// entered: the store's id, its code or its punctuated CNPJ. A code is only used when it
// starts with 0, so that it can never read as another store's numeric id.
std::string listedKey(const StoreRow &store, const std::string &style)
{
    // The empty test comes first because front() on an empty string is undefined. Code "0042"
    // qualifies, "42" does not.
    const bool codeIsSafe = !store.code.empty() && store.code.front() == '0';
    if ((style == "code" || style == "code-after-blank-id") && codeIsSafe)
        return store.code;
    // The code styles also land here when the code did not qualify: a store with style "code" and
    // code "42" is listed under its formatted CNPJ.
    if (style == "document" || style == "code" || style == "code-after-blank-id")
        return formattedCnpj(store.cnpj);
    return std::to_string(store.id);
}

boost::json::object profileJson(const std::string &key,
                                const std::string &uf,
                                const std::string &segmento,
                                double area,
                                std::int64_t employees,
                                bool customizado)
{
    return {{"storeId", key},
            {"uf", uf},
            {"segmento", segmento},
            {"areaVendasM2", area},
            {"funcionariosAtivos", employees},
            {"customizado", customizado}};
}

// Runs one lookup per store, in the order of `stores`. A store without a profile row is left out
// rather than listed with zeros. Style "code-after-blank-id" yields two entries for one store:
// with id 7 and code "007", the full profile comes under "007", then one with zero area and staff
// under "7".
boost::json::array profilesJson(Database &db, const std::vector<StoreRow> &stores)
{
    Statement query = db.prepare("SELECT uf, segmento, area_m2, employees, customizado, listed_as "
                                 "FROM store_profile WHERE store_id = ?1");
    boost::json::array list;
    for (const StoreRow &store : stores) {
        query.bind(1, store.id);
        if (query.step()) {
            const std::string style = query.text(5);
            list.push_back(profileJson(listedKey(store, style),
                                       query.text(0),
                                       query.text(1),
                                       query.real(2),
                                       query.integer(3),
                                       query.integer(4) != 0));
            // A placeholder left under the store's id by an import that had no figures.
            if (style == "code-after-blank-id")
                list.push_back(profileJson(
                    std::to_string(store.id), query.text(0), query.text(1), 0.0, 0, false));
        }
        // The one prepared statement serves the whole loop, so it is reset before the next store's
        // id is bound.
        query.reset();
    }
    return list;
}

// A group that has saved no percentages gets the defaults, which add up to 100 (50 + 25 + 15 + 9 +
// 1). They are only reported, not written to the table.
boost::json::object abcJson(Database &db, int groupId)
{
    Statement query = db.prepare("SELECT a, b, c, d, e FROM abc_settings WHERE group_id = ?1");
    query.bind(1, groupId);
    boost::json::object settings;
    const double defaults[] = {50, 25, 15, 9, 1};
    const bool found = query.step();
    for (int i = 0; i < 5; ++i)
        settings[abcKeys[i]] = found ? query.real(i) : defaults[i];
    return settings;
}

// Missing and null both read as an empty list, so a client may send only the parts it changes. The
// result refers either to the static empty array or into `body`, so `body` must outlive it.
const boost::json::array &listOf(const boost::json::object &body, const char *key)
{
    static const boost::json::array empty;
    const auto *value = body.if_contains(key);
    if (!value || value->is_null())
        return empty;
    if (!value->is_array())
        throw ApiError(400, std::string("Campo \"") + key + "\" deve ser uma lista.");
    return value->get_array();
}

const boost::json::object &objectEntry(const boost::json::value &entry)
{
    if (!entry.is_object())
        throw ApiError(400, "Cada entrada do benchmark deve ser um objeto.");
    return entry.get_object();
}

// Absent, null or non-boolean values read as false instead of being refused, so "true" sent as a
// string does not set the flag.
bool flagOr(const boost::json::object &object, const char *key)
{
    const auto *value = object.if_contains(key);
    return value && value->is_bool() && value->get_bool();
}

// Far above any store, and small enough that a staff count fits in 64 bits.
constexpr double maxProfileFigure = 1000000.0;

double nonNegative(const boost::json::object &object, const char *key)
{
    const double value = requiredNumber(object, key);
    // Checked before the sign because a NaN compares false with everything and would pass the test
    // below.
    if (!std::isfinite(value))
        throw ApiError(400, std::string("Campo \"") + key + "\" deve ser um numero finito.");
    if (value < 0)
        throw ApiError(400, std::string("Campo \"") + key + "\" nao pode ser negativo.");
    return value;
}

// The limit itself is accepted: 1000000 passes, 1000000.5 is refused. mergeProfiles relies on this
// bound when it rounds the staff count to an integer.
double profileFigure(const boost::json::object &profile, const char *key)
{
    const double value = nonNegative(profile, key);
    if (value > maxProfileFigure)
        throw ApiError(400, std::string("Campo \"") + key + "\" acima do limite de 1000000.");
    return value;
}

// The twelve thresholds of an item: each measure's four bounds go up from bad through
// reasonable to good, since the ratings read them in that order.
std::array<double, 12> thresholdsOf(const boost::json::object &item)
{
    std::array<double, 12> values{};
    for (int i = 0; i < 12; ++i)
        values[size_t(i)] = nonNegative(item, thresholdKeys[i]);
    // Steps through the three measures at indexes 0, 4 and 8, so bounds of different measures are
    // never compared. For ticket bounds 10, 20, 15, 40 the check stops at i = 2, since 15 < 20,
    // and the message names ticketRazoavelMax and ticketRazoavelMin. Equal neighbours are allowed.
    for (int measure = 0; measure < 12; measure += 4) {
        int highest = measure;
        for (int i = measure + 1; i < measure + 4; ++i) {
            if (values[size_t(i)] < values[size_t(highest)])
                throw ApiError(400,
                               std::string("Campo \"") + thresholdKeys[i] +
                                   "\" nao pode ser menor que \"" + thresholdKeys[highest] + "\".");
            // Reached only when value i is not below the previous one, so `highest` is both the
            // largest value so far and the neighbour named in the message.
            highest = i;
        }
    }
    return values;
}

// Inserts or updates by group, state and segment; entries absent from the request stay as they
// are, and a repeated pair takes the last values sent. A new row gets the group's highest position
// plus one: 0 in an empty group, 5 after positions 0 to 4. The conflict branch leaves position
// alone, so an edited entry keeps its place.
void mergeBenchmarks(Database &db, int groupId, const boost::json::array &items)
{
    Statement upsert = db.prepare(
        "INSERT INTO benchmark_item(group_id, uf, segmento, ticket_ruim_max, ticket_razoavel_min, "
        "ticket_razoavel_max, ticket_ok_min, cupons_ruim_max, cupons_razoavel_min, "
        "cupons_razoavel_max, "
        "cupons_ok_min, area_ruim_max, area_razoavel_min, area_razoavel_max, area_ok_min, "
        "customizado, position) "
        "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, "
        "(SELECT COALESCE(MAX(position), -1) + 1 FROM benchmark_item WHERE group_id = ?1)) "
        "ON CONFLICT(group_id, uf, segmento) DO UPDATE SET ticket_ruim_max = "
        "excluded.ticket_ruim_max, "
        "ticket_razoavel_min = excluded.ticket_razoavel_min, ticket_razoavel_max = "
        "excluded.ticket_razoavel_max, "
        "ticket_ok_min = excluded.ticket_ok_min, cupons_ruim_max = excluded.cupons_ruim_max, "
        "cupons_razoavel_min = excluded.cupons_razoavel_min, cupons_razoavel_max = "
        "excluded.cupons_razoavel_max, "
        "cupons_ok_min = excluded.cupons_ok_min, area_ruim_max = excluded.area_ruim_max, "
        "area_razoavel_min = excluded.area_razoavel_min, area_razoavel_max = "
        "excluded.area_razoavel_max, "
        "area_ok_min = excluded.area_ok_min, customizado = excluded.customizado");
    for (const auto &entry : items) {
        const auto &item = objectEntry(entry);
        const std::array<double, 12> thresholds = thresholdsOf(item);
        upsert.bind(1, groupId)
            .bind(2, trimmed(requiredText(item, "uf")))
            .bind(3, trimmed(requiredText(item, "segmento")));
        // Parameters 1 to 3 hold the key, so the thresholds fill 4 to 15 and customizado follows
        // at 16. Parameter 1 is used again by the position subquery.
        for (int i = 0; i < 12; ++i)
            upsert.bind(4 + i, thresholds[size_t(i)]);
        upsert.bind(16, flagOr(item, "customizado") ? 1 : 0).run();
    }
}

// Writes one row per store. listed_as is not among the columns, so updating a profile keeps the
// key style under which profilesJson lists it.
void mergeProfiles(Database &db, const BiScope &scope, const boost::json::array &profiles)
{
    Statement upsert = db.prepare(
        "INSERT INTO store_profile(store_id, uf, segmento, area_m2, employees, customizado) "
        "VALUES(?1, ?2, ?3, ?4, ?5, ?6) ON CONFLICT(store_id) DO UPDATE SET uf = excluded.uf, "
        "segmento = excluded.segmento, area_m2 = excluded.area_m2, employees = excluded.employees, "
        "customizado = excluded.customizado");
    for (const auto &entry : profiles) {
        const auto &profile = objectEntry(entry);
        // The client may send back a key from listedKey, which need not be the numeric id; the row
        // is always written under the id of the store found here.
        const StoreRow *store = scope.authorisedStore(requiredText(profile, "storeId"));
        if (!store)
            throw ApiError(403, "Loja fora do escopo deste usuario.");
        const double area = profileFigure(profile, "areaVendasM2");
        const double employees = profileFigure(profile, "funcionariosAtivos");
        // The staff count is stored as a whole number, with halves rounded away from zero: 12.5
        // becomes 13.
        upsert.bind(1, store->id)
            .bind(2, trimmed(requiredText(profile, "uf")))
            .bind(3, trimmed(requiredText(profile, "segmento")))
            .bind(4, area)
            .bind(5, static_cast<std::int64_t>(std::llround(employees)))
            .bind(6, flagOr(profile, "customizado") ? 1 : 0)
            .run();
    }
}

// Replaces the group's single row as a whole, so all five percentages must be present even when
// only one changes.
void saveAbc(Database &db, int groupId, const boost::json::object &settings)
{
    Statement upsert = db.prepare(
        "INSERT INTO abc_settings(group_id, a, b, c, d, e) VALUES(?1, ?2, ?3, ?4, ?5, ?6) "
        "ON CONFLICT(group_id) DO UPDATE SET a = excluded.a, b = excluded.b, c = excluded.c, "
        "d = excluded.d, e = excluded.e");
    upsert.bind(1, groupId);
    for (int i = 0; i < 5; ++i) {
        const double value = requiredNumber(settings, abcKeys[i]);
        if (value < 0 || value > 100)
            throw ApiError(400, "Percentuais da Curva ABC devem ficar entre 0 e 100.");
        upsert.bind(2 + i, value);
    }
    upsert.run();
}

} // namespace

void getBenchmark(StandinServices &services,
                  const httplib::Request &request,
                  httplib::Response &response)
{
    // Thresholds and ABC percentages are read for the whole group, while profiles follow the store
    // filter through scope.selected.
    const BiScope scope = authorizeQuery(services, request);
    std::lock_guard lock(services.db.mutex());
    sendJson(response,
             200,
             {{"benchmarks", benchmarksJson(services.db, scope.group->id)},
              {"storeProfiles", profilesJson(services.db, scope.selected)},
              {"abcSettings", abcJson(services.db, scope.group->id)}});
}

void saveBenchmark(StandinServices &services,
                   const httplib::Request &request,
                   httplib::Response &response)
{
    // Called only for its check: a request without a valid token gets its 401 before the body is
    // parsed.
    requireBiUser(services, request);
    const auto body = jsonBody(request);
    const BiScope scope = authorizeBody(services, request, body);
    scope.requirePermission("benchmark.edit",
                            "Usuario sem permissao para alterar os parametros do benchmark.");
    // Both lists are checked for shape here, before the mutex is taken; their entries are
    // validated later, inside the transaction. The references point into `body`, which lives until
    // the end of the handler.
    const auto &benchmarks = listOf(body, "benchmarks");
    const auto &profiles = listOf(body, "storeProfiles");
    // A null abcSettings counts as absent. A user limited to some stores can therefore still save
    // profiles, provided benchmarks is empty and abcSettings is missing or null.
    const auto *abc = body.if_contains("abcSettings");
    if (abc && !abc->is_null() && !abc->is_object())
        throw ApiError(400, "Campo \"abcSettings\" deve ser um objeto.");
    // Thresholds and ABC classes apply to every store of the group.
    if (!scope.wholeGroup && (!benchmarks.empty() || (abc && abc->is_object())))
        throw ApiError(403,
                       "Somente quem acessa todas as lojas do grupo pode alterar os limites e a "
                       "Curva ABC do grupo.");
    std::lock_guard lock(services.db.mutex());
    // The merges validate entry by entry while writing, so a bad third entry throws after two have
    // already run. Sharing one transaction, with the commit after the last merge, keeps such a
    // request from being saved in part.
    Transaction transaction(services.db);
    mergeBenchmarks(services.db, scope.group->id, benchmarks);
    mergeProfiles(services.db, scope, profiles);
    if (abc && abc->is_object())
        saveAbc(services.db, scope.group->id, abc->get_object());
    transaction.commit();
    // The counts are the entries received, not the rows changed: a pair sent twice counts as two.
    sendJson(response,
             200,
             {{"message", "Parametros salvos no FieldRelay."},
              {"benchmarks", benchmarks.size()},
              {"storeProfiles", profiles.size()}});
}

} // namespace orvex::standin

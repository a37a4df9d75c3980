#pragma once

namespace orvex::standin {

class Database;

// Tables of the stand-in: the chain (groups, stores, sections, products and their per-store
// prices), the aggregates a BI engine keeps (per store and hour, per store, day and section,
// per store, month and product), finance, promotions, goals, benchmark settings, users and
// the back-office queue. Money is kept in integer cents.
void createSchema(Database &db);
// Secondary indexes, created once the bulk load is done (cheaper than keeping them during it).
void createIndexes(Database &db);
inline constexpr const char *schemaVersion = "6";

} // namespace orvex::standin

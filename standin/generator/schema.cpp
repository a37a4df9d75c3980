/*
 * Creates the SQLite tables for the company structure, catalogue, sales history, promotions, price
 * changes, benchmarks and users. Money is kept as integer cents in the columns ending in _cents,
 * and dates as integer day or month numbers, so sums stay exact and periods compare as plain
 * integers. createSchema comes first, then the tables are filled, and createIndexes adds an index
 * on product_month that depends on that table.
 */
#include "generator/schema.h"

#include "core/database.h"

namespace orvex::standin {

// Expects a database without these tables: the statements have no IF NOT EXISTS, so a second call
// on the same database fails. Column order is part of the contract with the sales generator, whose
// inserts give values by position; adding or moving a column in a sales table means changing the
// matching insert and its binds too.
void createSchema(Database &db)
{
    // The history tables have composite keys that begin with store_id and are declared WITHOUT
    // ROWID, so SQLite stores the rows in key order and reading one store over a range of days or
    // months touches neighbouring rows. The keys also reject duplicates, such as the same label
    // twice for one store, day and kind. Only store.group_id declares a foreign key; other ids are
    // plain integers, so whoever writes the rows must keep them consistent. Nullable columns such
    // as last_sale_day and pending_price_cents can hold NULL for a missing value.
    db.execute(R"sql(
CREATE TABLE meta(key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE company_group(
    id INTEGER PRIMARY KEY, name TEXT NOT NULL, legal_name TEXT NOT NULL,
    tenant_id TEXT, login_tenant_id TEXT, permissions TEXT NOT NULL);
CREATE TABLE store(
    id INTEGER PRIMARY KEY, group_id INTEGER NOT NULL REFERENCES company_group(id),
    code TEXT NOT NULL, cnpj TEXT NOT NULL UNIQUE, trade_name TEXT NOT NULL,
    legal_name TEXT NOT NULL, city TEXT NOT NULL, uf TEXT NOT NULL, segment TEXT NOT NULL,
    area_m2 REAL NOT NULL, employees INTEGER NOT NULL, opened_day INTEGER NOT NULL);
CREATE INDEX store_group ON store(group_id, id);
CREATE TABLE section(id INTEGER PRIMARY KEY, name TEXT NOT NULL, margin REAL NOT NULL);
CREATE TABLE supplier(id INTEGER PRIMARY KEY, name TEXT NOT NULL);
CREATE TABLE product(
    id INTEGER PRIMARY KEY, code TEXT NOT NULL UNIQUE, barcode TEXT NOT NULL,
    description TEXT NOT NULL, short_description TEXT NOT NULL, unit TEXT NOT NULL,
    type_code TEXT NOT NULL, type_name TEXT NOT NULL, section_id INTEGER NOT NULL,
    photo TEXT NOT NULL, base_price_cents INTEGER NOT NULL, supplier_id INTEGER NOT NULL,
    popularity REAL NOT NULL);
CREATE INDEX product_barcode ON product(barcode);
CREATE TABLE store_product(
    store_id INTEGER NOT NULL, product_id INTEGER NOT NULL,
    price_cents INTEGER NOT NULL, cost_cents INTEGER NOT NULL, average_cost_cents INTEGER NOT NULL,
    accounting_cost_cents INTEGER NOT NULL, registered_purchase_cents INTEGER NOT NULL,
    stock REAL NOT NULL, last_sale_day INTEGER, last_purchase_day INTEGER,
    last_purchase_document TEXT NOT NULL, last_purchase_quantity REAL NOT NULL,
    last_purchase_cents INTEGER NOT NULL, pending_price_cents INTEGER,
    PRIMARY KEY(store_id, product_id)) WITHOUT ROWID;
CREATE TABLE sales_hour(
    store_id INTEGER NOT NULL, day INTEGER NOT NULL, hour INTEGER NOT NULL,
    total_cents INTEGER NOT NULL, receipts INTEGER NOT NULL, items INTEGER NOT NULL,
    PRIMARY KEY(store_id, day, hour)) WITHOUT ROWID;
CREATE TABLE sales_split_day(
    store_id INTEGER NOT NULL, day INTEGER NOT NULL, kind INTEGER NOT NULL, label TEXT NOT NULL,
    total_cents INTEGER NOT NULL, count INTEGER NOT NULL,
    PRIMARY KEY(store_id, day, kind, label)) WITHOUT ROWID;
CREATE TABLE section_day(
    store_id INTEGER NOT NULL, day INTEGER NOT NULL, section_id INTEGER NOT NULL,
    month INTEGER NOT NULL, total_cents INTEGER NOT NULL, cost_cents INTEGER NOT NULL,
    quantity REAL NOT NULL,
    PRIMARY KEY(store_id, day, section_id)) WITHOUT ROWID;
CREATE TABLE product_month(
    store_id INTEGER NOT NULL, month INTEGER NOT NULL, product_id INTEGER NOT NULL,
    section_id INTEGER NOT NULL, total_cents INTEGER NOT NULL, cost_cents INTEGER NOT NULL,
    quantity REAL NOT NULL,
    PRIMARY KEY(store_id, month, section_id, product_id)) WITHOUT ROWID;
CREATE TABLE purchase_day(
    store_id INTEGER NOT NULL, day INTEGER NOT NULL, purchases_cents INTEGER NOT NULL,
    bonus_cents INTEGER NOT NULL, PRIMARY KEY(store_id, day)) WITHOUT ROWID;
CREATE TABLE finance_day(
    store_id INTEGER NOT NULL, day INTEGER NOT NULL, side INTEGER NOT NULL,
    series INTEGER NOT NULL, value_cents INTEGER NOT NULL,
    PRIMARY KEY(store_id, day, side, series)) WITHOUT ROWID;
CREATE TABLE goal_month(
    store_id INTEGER NOT NULL, month INTEGER NOT NULL, goal_cents INTEGER NOT NULL,
    PRIMARY KEY(store_id, month)) WITHOUT ROWID;
CREATE TABLE promotion(
    id INTEGER PRIMARY KEY, store_id INTEGER NOT NULL, description TEXT NOT NULL,
    type TEXT NOT NULL, active INTEGER NOT NULL, start_day INTEGER NOT NULL,
    end_day INTEGER NOT NULL, product_count INTEGER NOT NULL);
CREATE INDEX promotion_store ON promotion(store_id, end_day);
CREATE TABLE promotion_product(
    promotion_id INTEGER NOT NULL, product_id INTEGER NOT NULL,
    standard_cents INTEGER NOT NULL, promotion_cents INTEGER NOT NULL,
    pending_cents INTEGER, pending_status TEXT,
    PRIMARY KEY(promotion_id, product_id)) WITHOUT ROWID;
CREATE TABLE price_change(
    id INTEGER PRIMARY KEY, store_id INTEGER NOT NULL, product_id INTEGER NOT NULL,
    promotion_id INTEGER, requested_cents INTEGER NOT NULL, source TEXT NOT NULL,
    requested_at INTEGER NOT NULL, confirm_at INTEGER NOT NULL, state TEXT NOT NULL,
    user_id INTEGER NOT NULL);
CREATE INDEX price_change_state ON price_change(state, confirm_at);
CREATE TABLE promotion_change(
    id INTEGER PRIMARY KEY, promotion_id INTEGER NOT NULL, active INTEGER NOT NULL,
    requested_at INTEGER NOT NULL, user_id INTEGER NOT NULL);
CREATE TABLE benchmark_item(
    group_id INTEGER NOT NULL, uf TEXT NOT NULL, segmento TEXT NOT NULL,
    ticket_ruim_max REAL, ticket_razoavel_min REAL, ticket_razoavel_max REAL, ticket_ok_min REAL,
    cupons_ruim_max REAL, cupons_razoavel_min REAL, cupons_razoavel_max REAL, cupons_ok_min REAL,
    area_ruim_max REAL, area_razoavel_min REAL, area_razoavel_max REAL, area_ok_min REAL,
    customizado INTEGER NOT NULL, position INTEGER NOT NULL,
    PRIMARY KEY(group_id, uf, segmento));
CREATE TABLE store_profile(
    store_id INTEGER PRIMARY KEY, uf TEXT NOT NULL, segmento TEXT NOT NULL,
    area_m2 REAL NOT NULL, employees INTEGER NOT NULL, customizado INTEGER NOT NULL,
    listed_as TEXT NOT NULL DEFAULT 'id');
CREATE TABLE abc_settings(
    group_id INTEGER PRIMARY KEY, a REAL NOT NULL, b REAL NOT NULL, c REAL NOT NULL,
    d REAL NOT NULL, e REAL NOT NULL);
CREATE TABLE app_user(
    id INTEGER PRIMARY KEY, email TEXT NOT NULL UNIQUE, name TEXT NOT NULL,
    salt TEXT NOT NULL, password_hash TEXT NOT NULL, iterations INTEGER NOT NULL,
    is_staff INTEGER NOT NULL, two_factor INTEGER NOT NULL);
CREATE TABLE user_group(
    user_id INTEGER NOT NULL, group_id INTEGER NOT NULL, stores TEXT,
    PRIMARY KEY(user_id, group_id));
)sql");
}

// Kept apart from createSchema so it can run after product_month is filled: building the index
// once over finished data costs less than updating it on every insert. It can also run on an empty
// table, but not before the table exists or twice on the same database.
void createIndexes(Database &db)
{
    // The primary key of product_month starts with store and month, so it does not help a search
    // by product alone. This index starts with the product and then narrows by store and month,
    // which suits reading one product's history.
    db.execute("CREATE INDEX product_month_product ON product_month(product_id, store_id, month)");
}

} // namespace orvex::standin

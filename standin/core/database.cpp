/*
 * Wraps one SQLite connection, its prepared statements and its transactions, and turns failures to
 * open, prepare, step or execute into exceptions. Database opens and tunes the connection,
 * Statement binds values and reads rows, and Transaction undoes its work unless commit() succeeds.
 * No method here takes the mutex; callers lock it through Database::mutex().
 */
#include "core/database.h"

#include <stdexcept>

namespace orvex::standin {
namespace {

[[noreturn]] void fail(sqlite3 *db, std::string_view what)
{
    throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
}

} // namespace

Statement::Statement(sqlite3 *handle, std::string_view sql)
    : m_db(handle)
{
    // Compiles only the first statement in the text; several at once have to go through execute().
    if (sqlite3_prepare_v2(m_db, sql.data(), static_cast<int>(sql.size()), &m_statement, nullptr) !=
        SQLITE_OK)
        fail(m_db, "SQL invalido");
}

Statement::~Statement()
{
    sqlite3_finalize(m_statement);
}

Statement &Statement::bind(int index, std::int64_t value)
{
    sqlite3_bind_int64(m_statement, index, value);
    return *this;
}

Statement &Statement::bind(int index, double value)
{
    sqlite3_bind_double(m_statement, index, value);
    return *this;
}

Statement &Statement::bind(int index, std::string_view value)
{
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so temporaries such as a fresh hash may be
    // bound.
    sqlite3_bind_text(
        m_statement, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    return *this;
}

Statement &Statement::bindNull(int index)
{
    sqlite3_bind_null(m_statement, index);
    return *this;
}

Statement &Statement::bindBlob(int index, const void *data, int size)
{
    sqlite3_bind_blob(m_statement, index, data, size, SQLITE_TRANSIENT);
    return *this;
}

bool Statement::step()
{
    const int result = sqlite3_step(m_statement);
    if (result == SQLITE_ROW)
        return true;
    if (result == SQLITE_DONE)
        return false;
    fail(m_db, "Falha ao executar SQL");
}

void Statement::run()
{
    while (step()) {
    }
    reset();
}

void Statement::reset()
{
    // sqlite3_reset() alone keeps the old values; clearing them makes each unbound parameter NULL
    // in the next run.
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
}

std::int64_t Statement::integer(int column) const
{
    return sqlite3_column_int64(m_statement, column);
}

double Statement::real(int column) const
{
    return sqlite3_column_double(m_statement, column);
}

std::string Statement::text(int column) const
{
    const auto *data = sqlite3_column_text(m_statement, column);
    return data ? std::string(reinterpret_cast<const char *>(data)) : std::string();
}

// Tells NULL from an empty string or zero, which text() and integer() cannot. Call it before them,
// as their conversions can change the reported type.
bool Statement::isNull(int column) const
{
    return sqlite3_column_type(m_statement, column) == SQLITE_NULL;
}

Database::Database(const std::string &path)
{
    if (sqlite3_open(path.c_str(), &m_db) != SQLITE_OK) {
        // A failed open usually still leaves a handle that holds the message and must be closed,
        // so the text is copied first.
        const std::string message = m_db ? sqlite3_errmsg(m_db) : "sem memoria";
        sqlite3_close(m_db);
        throw std::runtime_error("Nao foi possivel abrir o banco " + path + ": " + message);
    }
    // Set first so that the statements below also wait up to 5 seconds for a lock.
    sqlite3_busy_timeout(m_db, 5000);
    execute("PRAGMA journal_mode=WAL");
    execute("PRAGMA synchronous=NORMAL");
    execute("PRAGMA foreign_keys=ON");
    // A negative size is in KiB, so this is 64 MiB.
    execute("PRAGMA cache_size=-65536");
    execute("PRAGMA temp_store=MEMORY");
}

Database::~Database()
{
    // Every Statement must be gone by now, because sqlite3_close() refuses to close while one is
    // open.
    sqlite3_close(m_db);
}

void Database::execute(std::string_view sql)
{
    char *error = nullptr;
    if (sqlite3_exec(m_db, std::string(sql).c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : "erro desconhecido";
        sqlite3_free(error);
        throw std::runtime_error("Falha ao executar SQL: " + message);
    }
}

std::int64_t Database::lastInsertId() const
{
    // The value belongs to the shared connection, so read it under the same lock as the insert.
    return sqlite3_last_insert_rowid(m_db);
}

std::optional<std::string> Database::meta(std::string_view key)
{
    Statement query = prepare("SELECT value FROM meta WHERE key = ?1");
    query.bind(1, key);
    if (query.step())
        return query.text(0);
    return std::nullopt;
}

void Database::setMeta(std::string_view key, std::string_view value)
{
    prepare("INSERT INTO meta(key, value) VALUES(?1, ?2) "
            "ON CONFLICT(key) DO UPDATE SET value = excluded.value")
        .bind(1, key)
        .bind(2, value)
        .run();
}

Transaction::Transaction(Database &db)
    : m_db(db)
{
    // Takes the write lock at once, so a conflict shows up here and not halfway through the work.
    // Transactions cannot be nested.
    m_db.execute("BEGIN IMMEDIATE");
}

Transaction::~Transaction()
{
    if (!m_done) {
        try {
            m_db.execute("ROLLBACK");
        } catch (...) {
        }
    }
}

void Transaction::commit()
{
    m_db.execute("COMMIT");
    // Set only after COMMIT succeeds; if it throws, the destructor still rolls back.
    m_done = true;
}

} // namespace orvex::standin

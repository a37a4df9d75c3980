#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace orvex::standin {

// One prepared statement. Values only ever reach SQL through bind(): the statement text is
// fixed in the code and every value a request carries is a bound parameter.
class Statement
{
public:
    Statement(sqlite3 *handle, std::string_view sql);
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    Statement &bind(int index, std::int64_t value);
    Statement &bind(int index, int value) { return bind(index, static_cast<std::int64_t>(value)); }
    Statement &bind(int index, double value);
    Statement &bind(int index, std::string_view value);
    Statement &bind(int index, const char *value) { return bind(index, std::string_view(value)); }
    Statement &bind(int index, const std::string &value)
    {
        return bind(index, std::string_view(value));
    }
    Statement &bindNull(int index);
    Statement &bindBlob(int index, const void *data, int size);

    // Advances to the next row; false when done.
    bool step();
    // Runs a statement that returns no rows, then resets it for the next use.
    void run();
    void reset();

    std::int64_t integer(int column) const;
    double real(int column) const;
    std::string text(int column) const;
    bool isNull(int column) const;

private:
    sqlite3 *m_db;
    sqlite3_stmt *m_statement = nullptr;
};

// The stand-in's SQLite file. Handlers share one connection behind a mutex: the stand-in
// favours simple, predictable behaviour over concurrent throughput.
class Database
{
public:
    explicit Database(const std::string &path);
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    void execute(std::string_view sql);
    Statement prepare(std::string_view sql) { return Statement(m_db, sql); }
    std::int64_t lastInsertId() const;
    std::mutex &mutex() { return m_mutex; }

    std::optional<std::string> meta(std::string_view key);
    void setMeta(std::string_view key, std::string_view value);

private:
    sqlite3 *m_db = nullptr;
    std::mutex m_mutex;
};

// Commits on commit(); rolls back when left without it.
class Transaction
{
public:
    explicit Transaction(Database &db);
    ~Transaction();
    void commit();

private:
    Database &m_db;
    bool m_done = false;
};

} // namespace orvex::standin

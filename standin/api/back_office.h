#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace orvex::standin {

class Database;

// The ERP back office (Kanvo) as the stand-in simulates it: a price-change request stays
// pending for the configured delay, then the new price takes effect in the store.
class BackOffice
{
public:
    BackOffice(Database &db, int confirmDelaySeconds)
        : m_db(db)
        , m_delay(confirmDelaySeconds)
    {}
    ~BackOffice() { stop(); }

    void start();
    void stop();
    int delaySeconds() const { return m_delay; }

    // Applies every request whose delay has passed; the caller holds the database mutex.
    static int confirmDue(Database &db, std::int64_t nowSeconds);
    static std::int64_t nowSeconds();

private:
    Database &m_db;
    int m_delay;
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopping = false;
};

} // namespace orvex::standin

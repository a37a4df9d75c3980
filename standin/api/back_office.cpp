/*
 * Confirms pending price changes in the background once their time has come. The thread from
 * start() wakes about every second and calls confirmDue(), which writes the due prices to the
 * store or promotion tables and marks the changes as confirmed. stop() sets a flag, wakes the
 * thread and joins it. The thread holds m_mutex during a pass and takes the database mutex inside
 * it, so stop() waits for a running pass and must not be called with the database mutex held.
 */
#include "api/back_office.h"

#include "core/database.h"

#include <chrono>
#include <cstdio>
#include <vector>

namespace orvex::standin {

std::int64_t BackOffice::nowSeconds()
{
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

int BackOffice::confirmDue(Database &db, std::int64_t now)
{
    struct Due
    {
        std::int64_t id, store, product, cents;
        bool promotion;
        std::int64_t promotionId;
    };
    // The due rows are read completely and the query is destroyed before the updates, which change
    // the table it reads. Ordering by id lets the newest id win when several changes for one
    // product are due together.
    std::vector<Due> due;
    {
        Statement query = db.prepare(
            "SELECT id, store_id, product_id, requested_cents, promotion_id IS NOT NULL, "
            "COALESCE(promotion_id, 0) FROM price_change WHERE state = 'pendente' AND confirm_at "
            "<= ?1 "
            "ORDER BY id");
        query.bind(1, now);
        while (query.step())
            due.push_back({query.integer(0),
                           query.integer(1),
                           query.integer(2),
                           query.integer(3),
                           query.integer(4) != 0,
                           query.integer(5)});
    }
    if (due.empty())
        return 0;
    // Prices and states are committed together, so a change is not marked confirmed without its
    // price being written.
    Transaction transaction(db);
    Statement regular =
        db.prepare("UPDATE store_product SET price_cents = ?3, pending_price_cents = NULL "
                   "WHERE store_id = ?1 AND product_id = ?2");
    Statement promotional = db.prepare("UPDATE promotion_product SET promotion_cents = ?3, "
                                       "pending_cents = NULL, pending_status = NULL "
                                       "WHERE promotion_id = ?1 AND product_id = ?2");
    Statement done = db.prepare("UPDATE price_change SET state = 'confirmado' WHERE id = ?1");
    for (const Due &change : due) {
        // A promotional change sets the promotion's price and leaves the store's regular price
        // alone; each branch also clears its own pending values.
        if (change.promotion)
            promotional.bind(1, change.promotionId)
                .bind(2, change.product)
                .bind(3, change.cents)
                .run();
        else
            regular.bind(1, change.store).bind(2, change.product).bind(3, change.cents).run();
        done.bind(1, change.id).run();
        // 1905 cents print as "19,05"; the two-digit padding keeps the zero.
        std::printf("[kanvo] Preco confirmado: loja %lld, produto %lld, R$ %lld,%02lld%s\n",
                    static_cast<long long>(change.store),
                    static_cast<long long>(change.product),
                    static_cast<long long>(change.cents / 100),
                    static_cast<long long>(change.cents % 100),
                    change.promotion ? " (promocional)" : "");
    }
    transaction.commit();
    std::fflush(stdout);
    return static_cast<int>(due.size());
}

void BackOffice::start()
{
    m_thread = std::thread([this] {
        std::unique_lock lock(m_mutex);
        while (!m_stopping) {
            // Waiting releases m_mutex, which is when stop() can set the flag. A spurious wake-up
            // merely runs a pass early, and that pass still picks due rows only.
            m_wake.wait_for(lock, std::chrono::seconds(1));
            if (m_stopping)
                break;
            // An exception leaving the thread function would terminate the process, so it is
            // logged and the loop goes on.
            try {
                std::lock_guard dbLock(m_db.mutex());
                confirmDue(m_db, nowSeconds());
            } catch (const std::exception &error) {
                std::fprintf(stderr, "[kanvo] falha ao confirmar precos: %s\n", error.what());
            }
        }
    });
}

void BackOffice::stop()
{
    {
        // The lock is released before the join, because the thread must take the mutex again to
        // leave its wait.
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

} // namespace orvex::standin

/*
 * Queues the pieces of a body under a mutex and parses them in order on a pool thread. push() and
 * end() start a drain() job unless one is already scheduled. The job empties the queue, then gives
 * its thread back while the state is open, or goes on to finish() once it is ended. Only that job
 * touches the parser and the failure, so they need no lock, and two atomics let the reply's thread
 * read progress without waiting.
 */
#include "core/network/streaming_body_decoder.h"

#include "core/platform/data_workers.h"

#include <QThreadPool>

namespace orvex::detail {

// The parser takes a pointer into m_lists, so m_lists must stay declared, and thus built, before
// m_parser.
StreamingBodyDecoder::StreamingBodyDecoder(const json::StreamPlan *plan,
                                           const boost::json::parse_options &options,
                                           Done done)
    : m_lists(plan ? std::optional<json::StreamedLists>(std::in_place, *plan) : std::nullopt)
    , m_parser(&m_arena, options, m_lists ? &*m_lists : nullptr)
    , m_done(std::move(done))
{}

StreamingBodyDecoder::~StreamingBodyDecoder() = default;

void StreamingBodyDecoder::push(QByteArray piece)
{
    if (piece.isEmpty() || !wantsMore())
        return;
    const QMutexLocker lock(&m_mutex);
    if (m_state != State::open)
        return;
    // Counted under the lock, before the worker can take the piece, so the later subtraction never
    // brings the count below zero. The size is read before the move.
    m_queuedBytes.fetch_add(piece.size(), std::memory_order_relaxed);
    m_pending.push_back(std::move(piece));
    scheduleLocked();
}

void StreamingBodyDecoder::end()
{
    const QMutexLocker lock(&m_mutex);
    if (m_state != State::open)
        return;
    m_state = State::ended;
    scheduleLocked();
}

void StreamingBodyDecoder::abandon()
{
    std::deque<QByteArray> dropped;
    {
        const QMutexLocker lock(&m_mutex);
        if (m_state != State::open)
            return;
        m_state = State::abandoned;
        dropped.swap(m_pending);
    }
}

void StreamingBodyDecoder::scheduleLocked()
{
    if (m_scheduled)
        return;
    m_scheduled = true;
    // The job keeps the decoder alive: a request that goes away mid-body
    // leaves it to finish (or drop) the piece in hand.
    dataWorkers().start([self = shared_from_this()] { self->drain(); });
}

void StreamingBodyDecoder::drain()
{
    for (;;) {
        QByteArray piece;
        {
            const QMutexLocker lock(&m_mutex);
            if (m_state == State::abandoned) {
                m_pending.clear();
                m_scheduled = false;
                return;
            }
            if (m_pending.empty()) {
                if (m_state == State::open) {
                    // Cleared under the same lock that saw the empty queue: a push() right after
                    // it starts a new job, and no piece is stranded.
                    m_scheduled = false;
                    return;
                }
                // Ended and every piece parsed; nothing is handed over after end().
                break;
            }
            piece = std::move(m_pending.front());
            m_pending.pop_front();
        }
        parse(piece);
        m_queuedBytes.fetch_sub(piece.size(), std::memory_order_relaxed);
    }
    finish();
}

void StreamingBodyDecoder::parse(const QByteArray &piece)
{
    // Once decided, pieces are skipped, but drain() still subtracts their sizes.
    if (m_decided.load(std::memory_order_relaxed))
        return;
    try {
        m_parser.write(std::string_view(piece.constData(), std::size_t(piece.size())));
    } catch (...) {
        m_failure = std::current_exception();
    }
    if (m_failure || m_parser.failed())
        m_decided.store(true, std::memory_order_relaxed);
}

void StreamingBodyDecoder::finish()
{
    std::optional<json::Object> object;
    if (!m_failure) {
        try {
            object = m_parser.finish();
        } catch (...) {
            m_failure = std::current_exception();
        }
    }
    // Moved out so that whatever the callback captured is released when finish() returns.
    const Done done = std::exchange(m_done, {});
    if (m_failure) {
        done(nullptr, m_failure);
        return;
    }
    if (object && m_lists) {
        const json::StreamedLists::Scope scope(*m_lists);
        done(&*object, nullptr);
        return;
    }
    done(object ? &*object : nullptr, nullptr);
}

} // namespace orvex::detail

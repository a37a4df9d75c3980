#pragma once

#include "orvex/orvex_app_export.h"

#include "core/json/json_arena.h"
#include "core/json/json_stream.h"

#include <QByteArray>
#include <QMutex>

#include <atomic>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace orvex::detail {

// Parses the body of one answer on a worker thread while the rest of it is
// still arriving, so that little is left to do once its last byte is in.
// The reply's thread hands the pieces over in order with push() and then
// calls end() or abandon(). The worker parses the pieces in the order they
// came and holds no thread while it waits for the next one.
//
// After end(), once every piece is parsed, `done` runs once on the worker
// with the object (nullptr when the text is not one JSON object; see
// json::IncrementalParser) and the lists of the plan in scope, or with the
// exception parsing raised. After abandon(), or when the decoder goes before
// end(), `done` never runs; pieces still waiting are dropped.
class ORVEX_APP_EXPORT StreamingBodyDecoder
    : public std::enable_shared_from_this<StreamingBodyDecoder>
{
public:
    using Done = std::function<void(const json::Object *object, std::exception_ptr failure)>;

    // `plan` (may be null) must outlive the decoder.
    StreamingBodyDecoder(const json::StreamPlan *plan,
                         const boost::json::parse_options &options,
                         Done done);
    ~StreamingBodyDecoder();
    StreamingBodyDecoder(const StreamingBodyDecoder &) = delete;
    StreamingBodyDecoder &operator=(const StreamingBodyDecoder &) = delete;

    void push(QByteArray piece);
    void end();
    // Ignored after end().
    void abandon();
    // False once the text can no longer be one object: what follows need
    // not be handed over (the result is decided).
    bool wantsMore() const { return !m_decided.load(std::memory_order_relaxed); }
    // Bytes handed over and not yet parsed.
    qint64 queuedBytes() const { return m_queuedBytes.load(std::memory_order_relaxed); }

private:
    enum class State { open, ended, abandoned };

    void scheduleLocked();
    void drain();
    void parse(const QByteArray &piece);
    void finish();

    QMutex m_mutex;
    std::deque<QByteArray> m_pending;
    State m_state = State::open;
    bool m_scheduled = false; // a worker runs drain() or is about to
    std::atomic<bool> m_decided{false};
    std::atomic<qint64> m_queuedBytes{0};

    // Used by the worker only. The object and the records are built in the
    // arena and the lists; both go with the decoder, on the worker.
    json::JsonArena m_arena;
    std::optional<json::StreamedLists> m_lists;
    json::IncrementalParser m_parser;
    std::exception_ptr m_failure;
    Done m_done;
};

} // namespace orvex::detail

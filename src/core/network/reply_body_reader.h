#pragma once

#include "orvex/orvex_app_export.h"

#include <QByteArray>
#include <QObject>

#include <chrono>
#include <functional>
#include <memory>

class QNetworkReply;

namespace orvex {

namespace detail {
class StreamingBodyDecoder;
}

// Collects the body of a reply while it arrives and hands it over once the
// reply has finished and every byte has been read. Each turn of the event loop
// copies for at most `kStepBudget`; what is left waits for the next turn. A
// large answer thus never holds the thread in one long copy, neither when a
// burst arrives while the thread was busy nor when the reply ends.
//
// With a decoder, the body of a successful UTF-8 answer that reaches
// `streamFrom` bytes goes to the decoder instead, piece by piece as it is
// read, and is handed over as `streamed` (with no body). Whoever receives
// that outcome ends or abandons the decoder; every other outcome leaves it
// untouched, and a reader that goes before its outcome abandons it. While
// the decoder has `kMaxQueued` bytes still to parse, reading waits, and the
// reply buffers at most as much: the download goes no faster than the
// parse, and neither holds much of the body.
//
// A successful answer may hold at most `limit` bytes once decompressed: a
// declared length above it, or a body that grows past it, aborts the reply
// and hands over `tooLarge` with no body. Of an error answer only the first
// `kErrorBodyLimit` bytes are kept (its message is near the start); the rest
// is not read.
class ORVEX_APP_EXPORT ReplyBodyReader : public QObject
{
public:
    static constexpr std::chrono::milliseconds kStepBudget{6};
    static constexpr qint64 kErrorBodyLimit = 64 * 1024;
    static constexpr qint64 kMaxQueued = 4 * 1024 * 1024;
    static constexpr std::chrono::milliseconds kQueueRetry{4};

    enum class Outcome { complete, streamed, truncatedError, tooLarge };

    // Lives as a child of `reply`; `done` runs once, on the reply's thread.
    ReplyBodyReader(QNetworkReply *reply,
                    qint64 limit,
                    std::function<void(QByteArray body, Outcome outcome)> done,
                    std::shared_ptr<detail::StreamingBodyDecoder> decoder = {},
                    qint64 streamFrom = 0);
    ~ReplyBodyReader() override;

private:
    void step();
    void checkDeclaredLength();
    // Reads `size` bytes onto the body (or to the decoder); false when the
    // reply gave none.
    bool appendPiece(qint64 size);
    // Hands the body over to the decoder once it is large enough.
    void startStreamingIfDue();
    // Asked afresh each time: the status can change when the reply follows a redirect.
    bool isErrorAnswer() const;
    void finishEarly(Outcome outcome);
    void handOver(QByteArray body, Outcome outcome);

    QNetworkReply *m_reply;
    qint64 m_limit;
    std::function<void(QByteArray, Outcome)> m_done;
    std::shared_ptr<detail::StreamingBodyDecoder> m_decoder;
    qint64 m_streamFrom;
    bool m_streaming = false;
    QByteArray m_body;
    qint64 m_received = 0; // bytes of the body read so far, streamed ones included
    bool m_finished = false;
    bool m_stepQueued = false;
};

} // namespace orvex

#include "core/network/reply_body_reader.h"

#include "core/network/content_type.h"
#include "core/network/streaming_body_decoder.h"

#include <QElapsedTimer>
#include <QNetworkReply>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace orvex {

namespace {

// Small enough that one piece never overshoots the step budget by much.
constexpr qint64 kPieceBytes = 256 * 1024;

bool isSuccess(const QVariant &status)
{
    const int code = status.toInt();
    return !status.isValid() || (code >= 200 && code <= 299);
}

} // namespace

ReplyBodyReader::ReplyBodyReader(QNetworkReply *reply,
                                 qint64 limit,
                                 std::function<void(QByteArray, Outcome)> done,
                                 std::shared_ptr<detail::StreamingBodyDecoder> decoder,
                                 qint64 streamFrom)
    : QObject(reply)
    , m_reply(reply)
    , m_limit(limit)
    , m_done(std::move(done))
    , m_decoder(std::move(decoder))
    , m_streamFrom(streamFrom)
{
    connect(reply, &QNetworkReply::metaDataChanged, this, &ReplyBodyReader::checkDeclaredLength);
    connect(reply, &QNetworkReply::readyRead, this, [this] {
        if (!m_stepQueued)
            step();
    });
    connect(reply, &QNetworkReply::finished, this, [this] {
        m_finished = true;
        if (!m_stepQueued)
            step();
    });
}

ReplyBodyReader::~ReplyBodyReader()
{
    // Gone before its outcome (the reply was deleted): nothing more arrives.
    if (m_decoder)
        m_decoder->abandon();
}

bool ReplyBodyReader::isErrorAnswer() const
{
    return !isSuccess(m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute));
}

void ReplyBodyReader::checkDeclaredLength()
{
    if (!m_done || isErrorAnswer())
        return;
    // A compressed answer declares its compressed length: above the limit it
    // can only grow larger.
    bool ok = false;
    const qint64 declared = m_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&ok);
    if (ok && declared > m_limit)
        finishEarly(Outcome::tooLarge);
}

void ReplyBodyReader::handOver(QByteArray body, Outcome outcome)
{
    m_body = QByteArray();
    // The outcome's receiver ends or abandons a decoder that was fed; one
    // that never was is no longer needed.
    if (m_decoder && !m_streaming)
        m_decoder->abandon();
    m_decoder.reset();
    std::exchange(m_done, {})(std::move(body), outcome);
}

void ReplyBodyReader::finishEarly(Outcome outcome)
{
    if (!m_done)
        return;
    QByteArray body = outcome == Outcome::tooLarge ? QByteArray() : std::move(m_body);
    if (m_decoder)
        m_decoder->abandon();
    handOver(std::move(body), outcome);
    // Nothing more is read; the connection is dropped rather than drained.
    m_reply->abort();
}

void ReplyBodyReader::step()
{
    m_stepQueued = false;
    if (!m_done)
        return;
    QElapsedTimer spent;
    spent.start();
    const qint64 budgetNs = std::chrono::nanoseconds(kStepBudget).count();
    qint64 available = m_reply->bytesAvailable();
    while (available > 0 && spent.nsecsElapsed() < budgetNs) {
        if (m_streaming && m_decoder->queuedBytes() >= kMaxQueued) {
            // Asked again once the worker had time to catch up.
            m_stepQueued = true;
            QTimer::singleShot(kQueueRetry, this, &ReplyBodyReader::step);
            return;
        }
        if (isErrorAnswer()) {
            const qint64 room = kErrorBodyLimit - m_body.size();
            if (available > room) {
                appendPiece(room);
                return finishEarly(Outcome::truncatedError);
            }
        } else if (m_received + available > m_limit) {
            return finishEarly(Outcome::tooLarge);
        }
        // A reply that gives nothing now is asked again on its next signal.
        available = appendPiece(std::min(available, kPieceBytes)) ? m_reply->bytesAvailable() : 0;
    }
    if (available > 0) {
        m_stepQueued = true;
        QMetaObject::invokeMethod(this, &ReplyBodyReader::step, Qt::QueuedConnection);
        return;
    }
    if (m_finished)
        handOver(std::move(m_body), m_streaming ? Outcome::streamed : Outcome::complete);
}

bool ReplyBodyReader::appendPiece(qint64 size)
{
    if (size <= 0)
        return false;
    if (m_streaming && !m_decoder->wantsMore()) {
        // The result is decided; the rest is only counted against the limit.
        const qint64 skipped = m_reply->skip(size);
        m_received += std::max<qint64>(skipped, 0);
        return skipped > 0;
    }
    if (m_streaming) {
        QByteArray piece(qsizetype(size), Qt::Uninitialized);
        const qint64 read = m_reply->read(piece.data(), size);
        if (read <= 0)
            return false;
        m_received += read;
        piece.truncate(qsizetype(read));
        m_decoder->push(std::move(piece));
        return true;
    }
    if (m_body.isEmpty()) {
        // Only a hint: a compressed answer grows past its declared length.
        const qint64 declared = m_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
        const qint64 limit = isErrorAnswer() ? kErrorBodyLimit : m_limit;
        const qint64 first = m_decoder ? std::min(declared, m_streamFrom) : declared;
        m_body.reserve(qsizetype(std::clamp(first, size, std::max(size, limit))));
    }
    const qsizetype start = m_body.size();
    m_body.resize(start + qsizetype(size));
    const qint64 read = m_reply->read(m_body.data() + start, size);
    m_body.resize(start + qsizetype(std::max<qint64>(read, 0)));
    m_received = m_body.size();
    startStreamingIfDue();
    return read > 0;
}

void ReplyBodyReader::startStreamingIfDue()
{
    if (!m_decoder || m_body.size() < m_streamFrom)
        return;
    // Only a successful answer whose bytes are its UTF-8 text: an error
    // answer is read whole for its message, other charsets are converted first.
    const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const int code = status.toInt();
    if (!status.isValid() || code < 200 || code > 299 ||
        !isUtf8Text(m_reply->header(QNetworkRequest::ContentTypeHeader).toByteArray())) {
        // Decided for this answer: it is collected whole.
        m_decoder->abandon();
        m_decoder.reset();
        const qint64 declared = m_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
        const qint64 size = m_body.size();
        const qint64 limit = isErrorAnswer() ? kErrorBodyLimit : m_limit;
        m_body.reserve(qsizetype(std::clamp(declared, size, std::max(size, limit))));
        return;
    }
    m_streaming = true;
    m_reply->setReadBufferSize(kMaxQueued);
    m_decoder->push(std::exchange(m_body, QByteArray()));
}

} // namespace orvex

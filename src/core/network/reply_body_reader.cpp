#include "core/network/reply_body_reader.h"

#include <QElapsedTimer>
#include <QNetworkReply>

#include <algorithm>
#include <utility>

namespace orvex {

namespace {

// Small enough that one piece never overshoots the step budget by much.
constexpr qint64 kPieceBytes = 256 * 1024;
// The declared length sizes the buffer up front, but no further than this.
constexpr qint64 kLargestSizeHint = 256 * 1024 * 1024;

} // namespace

ReplyBodyReader::ReplyBodyReader(QNetworkReply *reply, std::function<void(QByteArray)> done)
    : QObject(reply)
    , m_reply(reply)
    , m_done(std::move(done))
{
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

void ReplyBodyReader::step()
{
    m_stepQueued = false;
    QElapsedTimer spent;
    spent.start();
    const qint64 budgetNs = std::chrono::nanoseconds(kStepBudget).count();
    qint64 available = m_reply->bytesAvailable();
    while (available > 0 && spent.nsecsElapsed() < budgetNs) {
        // A reply that gives nothing now is asked again on its next signal.
        available = appendPiece(std::min(available, kPieceBytes)) ? m_reply->bytesAvailable() : 0;
    }
    if (available > 0) {
        m_stepQueued = true;
        QMetaObject::invokeMethod(this, &ReplyBodyReader::step, Qt::QueuedConnection);
        return;
    }
    if (m_finished && m_done)
        std::exchange(m_done, {})(std::move(m_body));
}

bool ReplyBodyReader::appendPiece(qint64 size)
{
    if (m_body.isEmpty()) {
        // Only a hint: a compressed answer grows past its declared length.
        const qint64 declared = m_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
        m_body.reserve(qsizetype(std::clamp(declared, size, std::max(size, kLargestSizeHint))));
    }
    const qsizetype start = m_body.size();
    m_body.resize(start + qsizetype(size));
    const qint64 read = m_reply->read(m_body.data() + start, size);
    m_body.resize(start + qsizetype(std::max<qint64>(read, 0)));
    return read > 0;
}

} // namespace orvex

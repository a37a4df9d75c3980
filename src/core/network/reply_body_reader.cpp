#include "core/network/reply_body_reader.h"

#include <QElapsedTimer>
#include <QNetworkReply>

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
                                 std::function<void(QByteArray, Outcome)> done)
    : QObject(reply)
    , m_reply(reply)
    , m_limit(limit)
    , m_done(std::move(done))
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

void ReplyBodyReader::finishEarly(Outcome outcome)
{
    if (!m_done)
        return;
    QByteArray body = outcome == Outcome::tooLarge ? QByteArray() : std::move(m_body);
    m_body = QByteArray();
    std::exchange(m_done, {})(std::move(body), outcome);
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
        if (isErrorAnswer()) {
            const qint64 room = kErrorBodyLimit - m_body.size();
            if (available > room) {
                appendPiece(room);
                return finishEarly(Outcome::truncatedError);
            }
        } else if (m_body.size() + available > m_limit) {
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
        std::exchange(m_done, {})(std::move(m_body), Outcome::complete);
}

bool ReplyBodyReader::appendPiece(qint64 size)
{
    if (size <= 0)
        return false;
    if (m_body.isEmpty()) {
        // Only a hint: a compressed answer grows past its declared length.
        const qint64 declared = m_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
        const qint64 limit = isErrorAnswer() ? kErrorBodyLimit : m_limit;
        m_body.reserve(qsizetype(std::clamp(declared, size, std::max(size, limit))));
    }
    const qsizetype start = m_body.size();
    m_body.resize(start + qsizetype(size));
    const qint64 read = m_reply->read(m_body.data() + start, size);
    m_body.resize(start + qsizetype(std::max<qint64>(read, 0)));
    return read > 0;
}

} // namespace orvex

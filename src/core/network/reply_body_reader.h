#pragma once

#include <QByteArray>
#include <QObject>

#include <chrono>
#include <functional>

class QNetworkReply;

namespace orvex {

// Collects the body of a reply while it arrives and hands it over once the
// reply has finished and every byte has been read. Each turn of the event loop
// copies for at most `kStepBudget`; what is left waits for the next turn. A
// large answer thus never holds the thread in one long copy, neither when a
// burst arrives while the thread was busy nor when the reply ends.
class ReplyBodyReader : public QObject
{
public:
    static constexpr std::chrono::milliseconds kStepBudget{6};

    // Lives as a child of `reply`; `done` runs once, on the reply's thread.
    ReplyBodyReader(QNetworkReply *reply, std::function<void(QByteArray body)> done);

private:
    void step();
    // Reads `size` bytes onto the body; false when the reply gave none.
    bool appendPiece(qint64 size);

    QNetworkReply *m_reply;
    std::function<void(QByteArray)> m_done;
    QByteArray m_body;
    bool m_finished = false;
    bool m_stepQueued = false;
};

} // namespace orvex

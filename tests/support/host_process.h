#pragma once

#include "support/host_tools.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTcpSocket>
#include <QtEndian>

#include <memory>

namespace orvex::test {

// A program of the machine running the tests (python3, pdftotext, the
// stand-in), driven as a QProcess is. Under Wine a Windows program starts a
// Linux one without the pipes it asks for and without a handle to wait on:
// there the host runner of the test run (scripts/windows/host-runner.py,
// named by ORVEX_HOST_RUNNER as "port:token") starts it and relays its output
// and exit code over loopback.
class HostProcess
{
public:
    void setProcessChannelMode(QProcess::ProcessChannelMode mode)
    {
        m_merged = mode == QProcess::MergedChannels;
        m_process.setProcessChannelMode(mode);
    }

    void start(const QString &program, const QStringList &arguments)
    {
        const QStringList runner =
            QString::fromLatin1(qgetenv("ORVEX_HOST_RUNNER")).split(QLatin1Char(':'));
        if (!wine::underWine() || runner.size() != 2) {
            m_process.start(program, arguments);
            return;
        }
        // A second run starts clean: nothing of the first one's output or end
        // is read as the new one's.
        m_buffer.clear();
        m_output.clear();
        m_error.clear();
        m_exitCode = 0;
        m_socket = std::make_unique<QTcpSocket>();
        m_socket->connectToHost(QHostAddress::LocalHost, quint16(runner.at(0).toUInt()));
        if (!m_socket->waitForConnected(10'000)) {
            finish(-1);
            return;
        }
        const QJsonObject order{
            {QStringLiteral("token"), runner.at(1)},
            {QStringLiteral("program"), hostPath(program)},
            {QStringLiteral("arguments"), QJsonArray::fromStringList(arguments)}};
        m_socket->write(QJsonDocument(order).toJson(QJsonDocument::Compact) + '\n');
        m_socket->flush();
        m_running = true;
    }

    QProcess::ProcessState state()
    {
        if (!m_socket)
            return m_running ? QProcess::Running : m_process.state();
        pump(QDeadlineTimer(0));
        return m_running ? QProcess::Running : QProcess::NotRunning;
    }

    bool waitForReadyRead(int msecs)
    {
        if (!m_socket)
            return m_process.waitForReadyRead(msecs);
        if (!m_output.isEmpty() || !m_error.isEmpty())
            return true;
        const QDeadlineTimer deadline(msecs);
        while (m_output.isEmpty() && m_error.isEmpty() && m_running && !deadline.hasExpired())
            pump(deadline);
        return !m_output.isEmpty() || !m_error.isEmpty();
    }

    bool waitForFinished(int msecs)
    {
        if (!m_socket)
            return m_process.waitForFinished(msecs);
        const QDeadlineTimer deadline(msecs);
        while (m_running && !deadline.hasExpired())
            pump(deadline);
        return !m_running;
    }

    QByteArray readAll()
    {
        if (!m_socket)
            return m_process.readAll();
        pump(QDeadlineTimer(0));
        return std::exchange(m_output, {});
    }

    QByteArray readAllStandardOutput()
    {
        if (!m_socket)
            return m_process.readAllStandardOutput();
        pump(QDeadlineTimer(0));
        return std::exchange(m_output, {});
    }

    QByteArray readAllStandardError()
    {
        if (!m_socket)
            return m_process.readAllStandardError();
        pump(QDeadlineTimer(0));
        return std::exchange(m_error, {});
    }

    void terminate()
    {
        if (!m_socket) {
            m_process.terminate();
            return;
        }
        if (m_running) {
            m_socket->write("T");
            m_socket->flush();
        }
    }

    // 0 when the host runner started it: the runner does not say its process id.
    qint64 processId() const { return m_socket ? 0 : m_process.processId(); }

    int exitCode() const { return m_socket ? qMax(m_exitCode, 0) : m_process.exitCode(); }

    QProcess::ExitStatus exitStatus() const
    {
        if (!m_socket)
            return m_process.exitStatus();
        return m_exitCode < 0 ? QProcess::CrashExit : QProcess::NormalExit;
    }

private:
    // Reads what has arrived, waiting until `deadline` for more.
    void pump(QDeadlineTimer deadline)
    {
        if (!m_running)
            return;
        if (m_socket->bytesAvailable() == 0 && m_socket->state() == QAbstractSocket::ConnectedState)
            m_socket->waitForReadyRead(int(qMax<qint64>(deadline.remainingTime(), 0)));
        m_buffer += m_socket->readAll();
        while (m_buffer.size() >= 5) {
            const char kind = m_buffer.at(0);
            const auto value = qFromBigEndian<qint32>(m_buffer.constData() + 1);
            if (kind == 'X') {
                m_buffer.remove(0, 5);
                finish(value);
                return;
            }
            if (m_buffer.size() < 5 + value)
                break;
            const QByteArray data = m_buffer.mid(5, value);
            m_buffer.remove(0, 5 + value);
            (kind == 'E' && !m_merged ? m_error : m_output) += data;
        }
        if (m_socket->state() != QAbstractSocket::ConnectedState && m_socket->bytesAvailable() == 0)
            finish(-1);
    }

    void finish(int code)
    {
        m_running = false;
        m_exitCode = code;
    }

    QProcess m_process;
    std::unique_ptr<QTcpSocket> m_socket;
    QByteArray m_buffer;
    QByteArray m_output;
    QByteArray m_error;
    bool m_merged = false;
    bool m_running = false;
    int m_exitCode = 0;
};

} // namespace orvex::test

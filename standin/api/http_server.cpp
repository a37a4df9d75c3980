#include "api/http_server.h"

#include "api/http_support.h"

#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <thread>

namespace orvex::standin {
namespace {

using Clock = std::chrono::steady_clock;

std::chrono::milliseconds durationOf(time_t seconds, time_t microseconds)
{
    return std::chrono::milliseconds(seconds * 1000 + microseconds / 1000);
}

constexpr const char *timedOutMessage = "Tempo esgotado ao receber a requisicao. Tente novamente.";

// One connection as the library reads and writes it. Bytes are read through a buffer;
// those of a request's head count against the head deadline and size, those after it
// against the body limit. The limits apply to each request of the connection in turn.
class ConnectionStream final : public httplib::Stream
{
public:
    ConnectionStream(socket_t sock,
                     const std::atomic<socket_t> &listening,
                     const RequestLimits &limits,
                     std::chrono::milliseconds readTimeout,
                     std::chrono::milliseconds writeTimeout)
        : m_sock(sock)
        , m_listening(listening)
        , m_limits(limits)
        // The bytes of a chunked body include its framing: a few bytes per chunk. The
        // decoded body is checked against the limit itself once it is read.
        , m_bodyBudget(limits.maxBody + limits.maxBody / 8 + 16 * 1024)
        , m_readTimeout(readTimeout)
        , m_writeTimeout(writeTimeout)
    {}

    // Waits until the next request starts (or the connection ends): false when none
    // came within the keep-alive time or the server stops.
    bool waitForRequest(std::chrono::milliseconds keepAlive)
    {
        return m_begin < m_end || waitFor(POLLIN, Clock::now() + keepAlive);
    }

    void beginRequest()
    {
        m_headDeadline = Clock::now() + m_limits.headDeadline;
        m_inHead = true;
        m_headRead = 0;
        m_bodyRead = 0;
        m_written = 0;
    }
    void headReceived() { m_inHead = false; }

    enum class Fault { none, headTimedOut, headTooLarge, bodyTooLarge };
    Fault fault() const { return m_fault; }
    // A refusal was answered before the whole request was read.
    void closeAfterResponse() { m_closeRequested = true; }
    bool mustClose() const { return m_closeRequested || m_fault != Fault::none || m_inHead; }
    std::size_t writtenThisRequest() const { return m_written; }

    bool is_readable() const override
    {
        return m_begin < m_end || waitFor(POLLIN, Clock::now() + m_readTimeout);
    }

    bool is_writable() const override { return waitFor(POLLOUT, Clock::now() + m_writeTimeout); }

    ssize_t read(char *ptr, size_t size) override
    {
        if (m_fault != Fault::none)
            return -1;
        if (m_begin == m_end) {
            const ssize_t received = fill();
            if (received <= 0)
                return received;
        }
        std::size_t take = std::min(size, m_end - m_begin);
        if (m_inHead) {
            if (m_headRead >= m_limits.maxHead)
                return fail(Fault::headTooLarge);
            take = std::min(take, m_limits.maxHead - m_headRead);
            m_headRead += take;
        } else {
            if (m_bodyRead >= m_bodyBudget)
                return fail(Fault::bodyTooLarge);
            take = std::min(take, m_bodyBudget - m_bodyRead);
            m_bodyRead += take;
        }
        std::memcpy(ptr, m_buffer + m_begin, take);
        m_begin += take;
        return static_cast<ssize_t>(take);
    }

    ssize_t write(const char *ptr, size_t size) override
    {
        if (!waitFor(POLLOUT, Clock::now() + m_writeTimeout))
            return -1;
        ssize_t sent = 0;
        do {
            sent = ::send(m_sock, ptr, size, MSG_NOSIGNAL);
        } while (sent < 0 && errno == EINTR);
        if (sent > 0)
            m_written += static_cast<std::size_t>(sent);
        return sent;
    }

    void get_remote_ip_and_port(std::string &ip, int &port) const override
    {
        addressOf(getpeername, ip, port);
    }

    void get_local_ip_and_port(std::string &ip, int &port) const override
    {
        addressOf(getsockname, ip, port);
    }

    socket_t socket() const override { return m_sock; }

    // After an answer given before the whole request was read: the client may still be
    // sending, and closing on unread data would reset the connection and lose the answer
    // on its side. What it goes on sending is read and dropped for a short while.
    void lingerAfterAnswer()
    {
        ::shutdown(m_sock, SHUT_WR);
        const auto until = Clock::now() + std::chrono::seconds(2);
        std::size_t dropped = 0;
        while (dropped < 16 * 1024 * 1024 && waitFor(POLLIN, until)) {
            const ssize_t received = ::recv(m_sock, m_buffer, sizeof m_buffer, 0);
            if (received == 0 || (received < 0 && errno != EINTR))
                break;
            dropped += received > 0 ? static_cast<std::size_t>(received) : 0;
        }
    }

private:
    ssize_t fail(Fault fault)
    {
        m_fault = fault;
        return -1;
    }

    // Reads what the socket has into the empty buffer: the number of bytes, 0 at the end
    // of the connection, -1 on an error, a timeout or when the head's time is up.
    ssize_t fill()
    {
        auto until = Clock::now() + m_readTimeout;
        if (m_inHead)
            until = std::min(until, m_headDeadline);
        if (!waitFor(POLLIN, until)) {
            if (m_inHead && Clock::now() >= m_headDeadline && m_listening != INVALID_SOCKET)
                m_fault = Fault::headTimedOut;
            return -1;
        }
        ssize_t received = 0;
        do {
            received = ::recv(m_sock, m_buffer, sizeof m_buffer, 0);
        } while (received < 0 && errno == EINTR);
        if (received <= 0)
            return received < 0 ? -1 : 0;
        m_begin = 0;
        m_end = static_cast<std::size_t>(received);
        return received;
    }

    // Waits for the socket in short steps, so that a stopping server ends its
    // connections at once.
    bool waitFor(short events, Clock::time_point until) const
    {
        for (;;) {
            if (m_listening == INVALID_SOCKET)
                return false;
            const auto now = Clock::now();
            if (now >= until)
                return false;
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - now);
            pollfd entry{m_sock, events, 0};
            const int ready =
                ::poll(&entry, 1, static_cast<int>(std::min<long long>(left.count(), 100)));
            if (ready > 0)
                return true; // readable, writable, or ended: the next call tells which
            if (ready < 0 && errno != EINTR)
                return false;
        }
    }

    void addressOf(int (*query)(int, sockaddr *, socklen_t *), std::string &ip, int &port) const
    {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        if (query(m_sock, reinterpret_cast<sockaddr *>(&address), &length) != 0)
            return;
        char host[NI_MAXHOST];
        char service[NI_MAXSERV];
        if (getnameinfo(reinterpret_cast<sockaddr *>(&address),
                        length,
                        host,
                        sizeof host,
                        service,
                        sizeof service,
                        NI_NUMERICHOST | NI_NUMERICSERV) != 0)
            return;
        ip = host;
        port = std::atoi(service);
    }

    socket_t m_sock;
    const std::atomic<socket_t> &m_listening;
    const RequestLimits &m_limits;
    const std::size_t m_bodyBudget;
    const std::chrono::milliseconds m_readTimeout;
    const std::chrono::milliseconds m_writeTimeout;
    Clock::time_point m_headDeadline;
    bool m_inHead = true;
    bool m_closeRequested = false;
    Fault m_fault = Fault::none;
    std::size_t m_headRead = 0;
    std::size_t m_bodyRead = 0;
    std::size_t m_written = 0;
    char m_buffer[16 * 1024];
    std::size_t m_begin = 0;
    std::size_t m_end = 0;
};

// The connection the current thread serves: request handlers run on it.
thread_local ConnectionStream *currentConnection = nullptr;

// A thread for each connection, up to a number at once; further connections wait for
// a free place.
class ConnectionThreads final : public httplib::TaskQueue
{
public:
    explicit ConnectionThreads(std::size_t limit)
        : m_limit(std::max<std::size_t>(1, limit))
    {}

    void enqueue(std::function<void()> connection) override
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_running < m_limit; });
        ++m_running;
        lock.unlock();
        auto serve = std::make_shared<std::function<void()>>(std::move(connection));
        try {
            std::thread([this, serve] {
                (*serve)();
                *serve = nullptr;
                std::lock_guard done(m_mutex);
                --m_running;
                m_changed.notify_all();
            }).detach();
        } catch (const std::system_error &) {
            lock.lock();
            --m_running;
            lock.unlock();
            (*serve)(); // no thread to be had: serve it here
        }
    }

    void shutdown() override
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_running == 0; });
    }

private:
    const std::size_t m_limit;
    std::size_t m_running = 0;
    std::mutex m_mutex;
    std::condition_variable m_changed;
};

std::string lowered(std::string text)
{
    for (char &c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

struct Refusal
{
    int status;
    std::string message;
};

bool isWrite(const std::string &method)
{
    return method == "POST" || method == "PUT" || method == "PATCH" || method == "DELETE";
}

bool isJson(const std::string &contentType)
{
    return lowered(trimmed(contentType.substr(0, contentType.find(';')))) == "application/json";
}

// What is wrong with a request before its body is read: its framing, its declared
// size, its encoding or its content type.
std::optional<Refusal> refusalOf(const httplib::Request &request, const RequestLimits &limits)
{
    const bool hasLength = request.has_header("Content-Length");
    const bool hasTransfer = request.has_header("Transfer-Encoding");
    if (request.get_header_value_count("Content-Length") > 1 ||
        request.get_header_value_count("Transfer-Encoding") > 1 || (hasLength && hasTransfer))
        return Refusal{400, "Requisicao com tamanho do corpo ambiguo."};
    if (hasTransfer && lowered(trimmed(request.get_header_value("Transfer-Encoding"))) != "chunked")
        return Refusal{501, "Transfer-Encoding nao suportado. Use chunked ou Content-Length."};
    std::uint64_t length = 0;
    if (hasLength) {
        const std::string text = trimmed(request.get_header_value("Content-Length"));
        const auto result = std::from_chars(text.data(), text.data() + text.size(), length);
        if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size())
            return Refusal{400, "Content-Length invalido."};
    }
    if (length > limits.maxBody)
        return Refusal{413, tooLargeMessage(limits.maxBody)};
    if (!isWrite(request.method) && length == 0 && !hasTransfer)
        return std::nullopt;
    const std::string encoding = lowered(trimmed(request.get_header_value("Content-Encoding")));
    if (!encoding.empty() && encoding != "identity")
        return Refusal{415, "Corpo comprimido nao suportado. Envie o JSON sem Content-Encoding."};
    if (isWrite(request.method) && !isJson(request.get_header_value("Content-Type")))
        return Refusal{415, "Tipo de conteudo nao suportado. Envie o corpo como application/json."};
    return std::nullopt;
}

// Marks the end of the head on the connection and answers a request refused before its
// body; the connection then closes.
bool refusedEarly(const httplib::Request &request,
                  httplib::Response &response,
                  const RequestLimits &limits)
{
    if (currentConnection)
        currentConnection->headReceived();
    const auto refusal = refusalOf(request, limits);
    if (!refusal)
        return false;
    sendError(response, refusal->status, refusal->message);
    response.set_header("Connection", "close");
    if (currentConnection)
        currentConnection->closeAfterResponse();
    return true;
}

void writeTimeoutAnswer(ConnectionStream &stream)
{
    httplib::Response response;
    sendError(response, 408, timedOutMessage);
    const std::string head = "HTTP/1.1 408 Request Timeout\r\nContent-Type: " +
                             response.get_header_value("Content-Type") +
                             "\r\nContent-Length: " + std::to_string(response.body.size()) +
                             "\r\nConnection: close\r\n\r\n";
    const std::string answer = head + response.body;
    stream.write(answer.data(), answer.size());
}

} // namespace

StandinHttpServer::StandinHttpServer(RequestLimits limits)
    : m_limits(limits)
{
    new_task_queue = [this] {
        return new ConnectionThreads(m_limits.maxConnections);
    };
    set_payload_max_length(m_limits.maxBody);

    // Both run once the head is in and before any of the body is read; a client that
    // waits for "100 Continue" before sending its body learns of a refusal at once.
    set_pre_routing_handler([this](const httplib::Request &request, httplib::Response &response) {
        return refusedEarly(request, response, m_limits) ? HandlerResponse::Handled
                                                         : HandlerResponse::Unhandled;
    });
    set_expect_100_continue_handler(
        [this](const httplib::Request &request, httplib::Response &response) {
            return refusedEarly(request, response, m_limits) ? response.status : 100;
        });
    // The library's own refusals, given the APIs' Portuguese message.
    const HandlerWithResponse portugueseRefusals = [this](const httplib::Request &,
                                                          httplib::Response &response) {
        const auto fault =
            currentConnection ? currentConnection->fault() : ConnectionStream::Fault::none;
        if (fault == ConnectionStream::Fault::headTimedOut)
            sendError(response, 408, timedOutMessage);
        else if (fault == ConnectionStream::Fault::headTooLarge)
            sendError(response,
                      431,
                      "Cabecalho da requisicao muito grande. O limite e de " +
                          limitText(m_limits.maxHead) + ".");
        else if (fault == ConnectionStream::Fault::bodyTooLarge ||
                 (response.status == 413 && response.body.empty()))
            sendError(response, 413, tooLargeMessage(m_limits.maxBody));
        else
            return HandlerResponse::Unhandled;
        response.set_header("Connection", "close");
        return HandlerResponse::Handled;
    };
    set_error_handler(portugueseRefusals);
}

bool StandinHttpServer::process_and_close_socket(socket_t sock)
{
    ConnectionStream stream(sock,
                            svr_sock_,
                            m_limits,
                            durationOf(read_timeout_sec_, read_timeout_usec_),
                            durationOf(write_timeout_sec_, write_timeout_usec_));
    currentConnection = &stream;
    bool served = false;
    for (std::size_t left = keep_alive_max_count_; left > 0; --left) {
        if (!stream.waitForRequest(std::chrono::seconds(keep_alive_timeout_sec_)))
            break;
        stream.beginRequest();
        bool closedByClient = false;
        served = process_request(stream, left == 1, closedByClient, [&stream](httplib::Request &) {
            stream.headReceived();
        });
        // The head ran out of time before the library could answer at all.
        if (stream.fault() == ConnectionStream::Fault::headTimedOut &&
            stream.writtenThisRequest() == 0)
            writeTimeoutAnswer(stream);
        if (stream.mustClose()) {
            stream.lingerAfterAnswer();
            break;
        }
        if (!served || closedByClient)
            break;
    }
    currentConnection = nullptr;
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return served;
}

} // namespace orvex::standin

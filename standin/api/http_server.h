#pragma once

#include <httplib.h>

#include <chrono>
#include <cstddef>

namespace orvex::standin {

struct RequestLimits
{
    std::size_t maxBody = 1024 * 1024;
    // The request line and the headers together.
    std::size_t maxHead = 64 * 1024;
    // From the first byte of a request to the end of its headers.
    std::chrono::milliseconds headDeadline{10000};
    // Connections served at once; a further one waits for a free place.
    std::size_t maxConnections = 256;
};

// The HTTP server of both APIs, whose connections cannot hold it up or fill its memory:
// - each connection has its own thread, so that slow clients do not keep others waiting;
// - a request's head (request line and headers) must arrive whole within the head
//   deadline and the head size, or the answer is 408 or 431;
// - a body is counted as it is read, whatever its framing (Content-Length, chunked or up
//   to the end of the connection), and the answer is 413 once it passes the limit, before
//   the rest is read; a declared length past the limit is refused before any of it;
// - a write (POST, PUT, PATCH, DELETE) whose content type is not JSON, or whose body is
//   compressed, is answered 415.
// Every such refusal closes the connection: what is left of the request is never read.
// Answers carry a Portuguese `message`, like the APIs' own errors.
class StandinHttpServer : public httplib::Server
{
public:
    explicit StandinHttpServer(RequestLimits limits = {});

    const RequestLimits &limits() const { return m_limits; }

private:
    // The library's connection loop, with a stream that keeps the limits above.
    bool process_and_close_socket(socket_t sock) override;

    RequestLimits m_limits;
};

} // namespace orvex::standin

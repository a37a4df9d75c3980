#pragma once

#include <boost/json.hpp>
#include <httplib.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

namespace orvex::standin {

// A refusal with the HTTP status and the Portuguese text the user is shown.
class ApiError : public std::runtime_error
{
public:
    ApiError(int status, const std::string &message)
        : std::runtime_error(message)
        , m_status(status)
    {}
    int status() const { return m_status; }

private:
    int m_status;
};

// No request of the client is larger than a few kilobytes.
inline constexpr std::size_t maxRequestBody = 1024 * 1024;

// "1 MB", "64 KB": a size limit as the messages say it.
std::string limitText(std::size_t bytes);
// The message of a 413 answer.
std::string tooLargeMessage(std::size_t limit = maxRequestBody);

void sendJson(httplib::Response &response, int status, const boost::json::value &body);
// Gzips a JSON answer for a client that accepts gzip, even when it also
// accepts brotli: the HTTP library's brotli runs at its slowest quality, which
// costs seconds on a summary. guarded() applies it to every answer.
void compressJsonAnswer(const httplib::Request &request, httplib::Response &response);
void sendError(httplib::Response &response, int status, const std::string &message);

// Wraps a handler so that ApiError and unexpected failures become JSON answers, and a
// body past maxRequestBody is refused (413) before the handler reads it.
httplib::Server::Handler
guarded(std::function<void(const httplib::Request &, httplib::Response &)> handler);

// The request body as a JSON object; 400 with a Portuguese message otherwise.
boost::json::object jsonBody(const httplib::Request &request);
std::string requiredText(const boost::json::object &body, const char *key);
std::optional<std::string> optionalText(const boost::json::object &body, const char *key);
double requiredNumber(const boost::json::object &body, const char *key);
bool requiredFlag(const boost::json::object &body, const char *key);
std::string requiredParam(const httplib::Request &request, const char *name);

// The bearer token of the Authorization header; empty when there is none.
std::string bearerToken(const httplib::Request &request);

std::string trimmed(const std::string &text);

} // namespace orvex::standin

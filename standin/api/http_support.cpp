/*
 * Reads handler input and writes JSON answers, with refusals carried between the two as ApiError.
 * The wrapper from guarded() runs the handler; readers such as jsonBody() and requiredText() throw
 * on unusable input, and the wrapper turns the exception into an error body through sendError()
 * and sendJson(). Compression comes last, on whatever answer then stands. The functions keep no
 * state between calls and work only on what they are given.
 */
#include "api/http_support.h"

#include "core/json_text.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace orvex::standin {

// Only whole megabytes are told in MB; other sizes are told in KB, rounded down but never below 1.
// So 2097152 gives "2 MB", 1572864 gives "1536 KB" and 300 gives "1 KB".
std::string limitText(std::size_t bytes)
{
    constexpr std::size_t mega = 1024 * 1024;
    if (bytes >= mega && bytes % mega == 0)
        return std::to_string(bytes / mega) + " MB";
    return std::to_string(std::max<std::size_t>(1, bytes / 1024)) + " KB";
}

std::string tooLargeMessage(std::size_t limit)
{
    return "Requisicao muito grande. O limite e de " + limitText(limit) + ".";
}

void sendJson(httplib::Response &response, int status, const boost::json::value &body)
{
    response.status = status;
    // Plain application/json (UTF-8 by definition) is also what the server compresses.
    response.set_content(toJsonText(body), "application/json");
}

namespace {

// Returns false when zlib cannot start or does not reach the end of the stream; the contents of
// compressed are then not a complete gzip file.
bool gzip(const std::string &text, std::string &compressed)
{
    z_stream stream{};
    // 15 + 16: a gzip header and trailer around the deflate stream.
    if (deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return false;
    // The worst-case size for these settings, so that a single deflate call with Z_FINISH has room
    // to end the stream. It must follow deflateInit2, whose settings it reads.
    compressed.resize(deflateBound(&stream, static_cast<uLong>(text.size())));
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef *>(compressed.data());
    stream.avail_out = static_cast<uInt>(compressed.size());
    const bool done = deflate(&stream, Z_FINISH) == Z_STREAM_END;
    // Cuts the worst-case buffer down to the bytes really written; the unused tail would otherwise
    // be sent too.
    compressed.resize(stream.total_out);
    deflateEnd(&stream);
    return done;
}

} // namespace

void compressJsonAnswer(const httplib::Request &request, httplib::Response &response)
{
    // Bodies under 1024 bytes go out plain, and an answer that already has an encoding is not
    // compressed twice. The type must match exactly what sendJson() sets.
    if (response.get_header_value("Content-Type") != "application/json" ||
        response.body.size() < 1024 || response.has_header("Content-Encoding") ||
        request.get_header_value("Accept-Encoding").find("gzip") == std::string::npos)
        return;
    // Shared, because the provider below is called after this function has returned and must keep
    // the bytes alive until then.
    auto compressed = std::make_shared<std::string>();
    if (!gzip(response.body, *compressed))
        return;
    // Dropped only after gzip() succeeded: on failure the plain body is still there and is sent as
    // it is.
    response.body.clear();
    // The library compresses a body on its own but leaves a sized content
    // provider as it is.
    response.set_content_provider(
        compressed->size(),
        "application/json",
        [compressed](std::size_t offset, std::size_t length, httplib::DataSink &sink) {
            sink.write(compressed->data() + offset, length);
            return true;
        });
    response.set_header("Content-Encoding", "gzip");
    // Tells caches that the answer depends on Accept-Encoding, so that gzip is not replayed to a
    // client that cannot read it.
    response.set_header("Vary", "Accept-Encoding");
}

void sendError(httplib::Response &response, int status, const std::string &message)
{
    sendJson(response, status, boost::json::object{{"message", message}, {"status", status}});
}

httplib::Server::Handler
guarded(std::function<void(const httplib::Request &, httplib::Response &)> handler)
{
    return [handler = std::move(handler)](const httplib::Request &request,
                                          httplib::Response &response) {
        try {
            // A chunked body is only known to be too large once it is decoded.
            if (request.body.size() > maxRequestBody)
                throw ApiError(413, tooLargeMessage());
            handler(request, response);
        } catch (const ApiError &error) {
            // This clause must stay ahead of the std::exception one: ApiError derives from it and
            // would otherwise lose its status and text to the 500.
            sendError(response, error.status(), error.what());
        } catch (const std::exception &error) {
            // The real cause goes to stderr only; the client gets a general text.
            std::fprintf(stderr,
                         "[erro] %s %s: %s\n",
                         request.method.c_str(),
                         request.path.c_str(),
                         error.what());
            sendError(response, 500, "Erro interno do servidor. Tente novamente em instantes.");
        }
        // Placed after the catch clauses so that error answers pass through it as well.
        compressJsonAnswer(request, response);
    };
}

boost::json::object jsonBody(const httplib::Request &request)
{
    // With an error code, parse reports bad input, an empty body included, without throwing, so
    // the client gets a 400 and not the wrapper's 500.
    boost::system::error_code error;
    boost::json::value value = boost::json::parse(request.body, error);
    if (error)
        throw ApiError(400, "Corpo da requisicao nao e um JSON valido.");
    if (!value.is_object())
        throw ApiError(400, "Corpo da requisicao deve ser um objeto JSON.");
    return std::move(value.get_object());
}

// An absent key and a null both count as not given; an empty string counts as given.
std::optional<std::string> optionalText(const boost::json::object &body, const char *key)
{
    const auto *value = body.if_contains(key);
    if (!value || value->is_null())
        return std::nullopt;
    if (value->is_string())
        return std::string(value->get_string());
    // Whole numbers are taken as their digits, so 42 and "42" read the same; 4.5 or true is
    // refused.
    if (value->is_int64() || value->is_uint64())
        return boost::json::serialize(*value);
    throw ApiError(400, std::string("Campo \"") + key + "\" deve ser um texto.");
}

// Trimming serves only the blank check: "  " is refused, but " ab " is returned with its spaces.
std::string requiredText(const boost::json::object &body, const char *key)
{
    const auto text = optionalText(body, key);
    if (!text || trimmed(*text).empty())
        throw ApiError(400, std::string("Campo obrigatorio ausente: \"") + key + "\".");
    return *text;
}

// Integers and decimals both come back as double; a number written as text, such as "12", is
// refused.
double requiredNumber(const boost::json::object &body, const char *key)
{
    const auto *value = body.if_contains(key);
    if (!value || value->is_null())
        throw ApiError(400, std::string("Campo obrigatorio ausente: \"") + key + "\".");
    if (!value->is_number())
        throw ApiError(400, std::string("Campo \"") + key + "\" deve ser numerico.");
    return value->to_number<double>();
}

bool requiredFlag(const boost::json::object &body, const char *key)
{
    const auto *value = body.if_contains(key);
    if (!value || value->is_null())
        throw ApiError(400, std::string("Campo obrigatorio ausente: \"") + key + "\".");
    if (!value->is_bool())
        throw ApiError(400, std::string("Campo \"") + key + "\" deve ser verdadeiro ou falso.");
    return value->get_bool();
}

// An absent parameter reads as empty and is refused like a blank one. Unlike requiredText(), the
// value returned is trimmed.
std::string requiredParam(const httplib::Request &request, const char *name)
{
    const std::string value = trimmed(request.get_param_value(name));
    if (value.empty())
        throw ApiError(400, std::string("Parametro obrigatorio ausente: ") + name + ".");
    return value;
}

std::string bearerToken(const httplib::Request &request)
{
    const std::string header = request.get_header_value("Authorization");
    constexpr std::string_view prefix = "Bearer ";
    if (header.size() <= prefix.size() || header.compare(0, prefix.size(), prefix) != 0)
        return {};
    return trimmed(header.substr(prefix.size()));
}

std::string trimmed(const std::string &text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    // Cannot fail here, since a non-blank character was found above. For "  ab c " first is 2 and
    // last is 5, so 4 characters are kept: "ab c".
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

} // namespace orvex::standin

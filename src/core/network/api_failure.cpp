/*
 * Sorts a caught failure by rethrowing it: an ApiException is copied out, anything else becomes
 * nullopt, and the text functions then return the caller's fallback.
 */
#include "core/network/api_failure.h"

namespace orvex {

std::optional<ApiException> apiExceptionOf(const std::exception_ptr &failure)
{
    if (!failure)
        return std::nullopt;
    try {
        std::rethrow_exception(failure);
    } catch (const ApiException &exception) {
        return exception;
    } catch (...) {
    }
    return std::nullopt;
}

QString failureText(const std::optional<ApiException> &failure, const QString &fallback)
{
    // Trimming only decides blankness; the message itself is returned with its spaces.
    if (!failure || failure->message().trimmed().isEmpty())
        return fallback;
    return failure->message();
}

QString failureText(const std::exception_ptr &failure, const QString &fallback)
{
    return failureText(apiExceptionOf(failure), fallback);
}

} // namespace orvex

/*
 * Formats the exception's text once, at construction, so that what() only returns stored bytes.
 */
#include "core/network/api_exception.h"

namespace orvex {

// m_what is built by toString(), so it must stay declared after both members that reads.
ApiException::ApiException(QString message, std::optional<int> statusCode)
    : m_message(std::move(message))
    , m_statusCode(statusCode)
    , m_what(toString().toUtf8())
{}

QString ApiException::toString() const
{
    if (!m_statusCode)
        return m_message;
    return QStringLiteral("%1 (%2)").arg(m_message).arg(*m_statusCode);
}

const char *ApiException::what() const noexcept
{
    return m_what.constData();
}

} // namespace orvex

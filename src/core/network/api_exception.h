#pragma once

#include "orvex/orvex_app_export.h"

#include <QException>
#include <QString>

#include <optional>

namespace orvex {

// The one failure of the HTTP layer: a Portuguese message ready for the user
// and, when the failure came from an HTTP answer outside 2xx, its status.
class ORVEX_APP_EXPORT ApiException : public QException
{
public:
    explicit ApiException(QString message, std::optional<int> statusCode = std::nullopt);

    QString message() const { return m_message; }
    std::optional<int> statusCode() const { return m_statusCode; }

    // "message (status)" when there is a status, the message otherwise.
    QString toString() const;

    const char *what() const noexcept override;
    void raise() const override { throw *this; }
    ApiException *clone() const override { return new ApiException(*this); }

private:
    QString m_message;
    std::optional<int> m_statusCode;
    QByteArray m_what;
};

// A failure below HTTP that must not be dressed up as a connection problem
// (a TLS handshake or certificate failure): screens show their own text.
class ORVEX_APP_EXPORT TransportSecurityException : public QException
{
public:
    explicit TransportSecurityException(QString detail)
        : m_detail(std::move(detail))
    {}
    QString detail() const { return m_detail; }
    void raise() const override { throw *this; }
    TransportSecurityException *clone() const override
    {
        return new TransportSecurityException(*this);
    }

private:
    QString m_detail;
};

} // namespace orvex

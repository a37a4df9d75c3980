#pragma once

#include "orvex/orvex_app_export.h"

#include <QException>
#include <QFuture>
#include <QHash>
#include <QString>

#include <optional>

namespace orvex {

// A failed write or delete in the secure store, with a Portuguese message.
class ORVEX_APP_EXPORT SecureStoreException : public QException
{
public:
    explicit SecureStoreException(QString message)
        : m_message(std::move(message))
    {}
    QString message() const { return m_message; }
    void raise() const override { throw *this; }
    SecureStoreException *clone() const override { return new SecureStoreException(*this); }

private:
    QString m_message;
};

// Per-user key-value store for secrets and settings. Reads never fail: a
// store that cannot be reached reads as "nothing stored". Writes and deletes
// fail with SecureStoreException.
class ORVEX_APP_EXPORT SecureStore
{
public:
    virtual ~SecureStore() = default;
    virtual QFuture<std::optional<QString>> read(const QString &key) = 0;
    virtual QFuture<void> write(const QString &key, const QString &value) = 0;
    virtual QFuture<void> remove(const QString &key) = 0;
};

// The operating system's keychain (Credential Manager on Windows, the Secret
// Service on Linux) through QtKeychain.
class ORVEX_APP_EXPORT KeychainSecureStore final : public SecureStore
{
public:
    explicit KeychainSecureStore(QString service = QStringLiteral("orvex_bi"));
    QFuture<std::optional<QString>> read(const QString &key) override;
    QFuture<void> write(const QString &key, const QString &value) override;
    QFuture<void> remove(const QString &key) override;

private:
    QString m_service;
};

// Keeps values in memory; for tests and for machines without a keychain.
// Writes can be made to fail to exercise error paths.
class ORVEX_APP_EXPORT InMemorySecureStore final : public SecureStore
{
public:
    QFuture<std::optional<QString>> read(const QString &key) override;
    QFuture<void> write(const QString &key, const QString &value) override;
    QFuture<void> remove(const QString &key) override;

    QHash<QString, QString> values() const { return m_values; }
    void setFailWrites(bool fail) { m_failWrites = fail; }

private:
    QHash<QString, QString> m_values;
    bool m_failWrites = false;
};

} // namespace orvex

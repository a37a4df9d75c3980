/*
 * Wraps secret storage in futures, with one store backed by the system keychain and one by a hash.
 * A keychain call builds a job, connects to its finished signal, starts it and returns a future
 * that the signal completes later. The in-memory store does its work at once and returns a future
 * that is already finished. Both report a failed write or delete with the same message.
 */
#include "core/platform/secure_store.h"

#include <qt6keychain/keychain.h>

#include <QPromise>

namespace orvex {

namespace {

const QString kSaveFailed =
    QStringLiteral("Nao foi possivel salvar no cofre de senhas do sistema.");

template<typename Job> Job *makeJob(const QString &service, const QString &key)
{
    auto *job = new Job(service);
    job->setAutoDelete(true);
    // With the fallback off, a system without a keychain gives an error instead of a plain-text
    // copy of the secret.
    job->setInsecureFallback(false);
    job->setKey(key);
    return job;
}

QFuture<void> runWriteJob(QKeychain::Job *job, bool tolerateMissing)
{
    // Shared because the promise must outlive this function: the lambda holds it until the job,
    // which deletes itself, is gone.
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    QObject::connect(
        job, &QKeychain::Job::finished, job, [promise, tolerateMissing](QKeychain::Job *done) {
            // Deleting a key that was never stored counts as success, since the entry is absent
            // either way; for a write the same error is a failure.
            const bool ok = done->error() == QKeychain::NoError ||
                            (tolerateMissing && done->error() == QKeychain::EntryNotFound);
            if (!ok)
                promise->setException(SecureStoreException(kSaveFailed));
            // Needed after an exception too: the future completes only here.
            promise->finish();
        });
    job->start();
    return promise->future();
}

} // namespace

KeychainSecureStore::KeychainSecureStore(QString service)
    : m_service(std::move(service))
{}

QFuture<std::optional<QString>> KeychainSecureStore::read(const QString &key)
{
    auto promise = std::make_shared<QPromise<std::optional<QString>>>();
    promise->start();
    auto *job = makeJob<QKeychain::ReadPasswordJob>(m_service, key);
    QObject::connect(job, &QKeychain::Job::finished, job, [promise, job] {
        // Any failure (no entry, no keychain on this system) reads as nothing stored.
        std::optional<QString> value;
        if (job->error() == QKeychain::NoError)
            value = job->textData();
        promise->addResult(value);
        promise->finish();
    });
    job->start();
    return promise->future();
}

QFuture<void> KeychainSecureStore::write(const QString &key, const QString &value)
{
    auto *job = makeJob<QKeychain::WritePasswordJob>(m_service, key);
    job->setTextData(value);
    return runWriteJob(job, false);
}

QFuture<void> KeychainSecureStore::remove(const QString &key)
{
    return runWriteJob(makeJob<QKeychain::DeletePasswordJob>(m_service, key), true);
}

QFuture<std::optional<QString>> InMemorySecureStore::read(const QString &key)
{
    const auto it = m_values.constFind(key);
    return QtFuture::makeReadyFuture(it == m_values.constEnd() ? std::optional<QString>()
                                                               : std::optional<QString>(*it));
}

QFuture<void> InMemorySecureStore::write(const QString &key, const QString &value)
{
    QPromise<void> promise;
    promise.start();
    // A forced failure leaves the earlier value in place.
    if (m_failWrites)
        promise.setException(SecureStoreException(kSaveFailed));
    else
        m_values.insert(key, value);
    promise.finish();
    return promise.future();
}

QFuture<void> InMemorySecureStore::remove(const QString &key)
{
    QPromise<void> promise;
    promise.start();
    if (m_failWrites)
        promise.setException(SecureStoreException(kSaveFailed));
    else
        m_values.remove(key);
    promise.finish();
    return promise.future();
}

} // namespace orvex

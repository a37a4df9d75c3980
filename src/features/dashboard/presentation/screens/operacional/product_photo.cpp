/*
 * Turns a photo text into a small image: the text is classified, fetched if it is an address, and
 * its bytes are decoded. Classifying and decoding run on the worker pool, while their
 * continuations return to the loader's thread, so the cache and the waiter lists need no lock as
 * long as load() is called there too. Inline and downloaded bytes meet in decode(), and failures
 * end in finish() with a null image just as successes end there with a real one. Requests for a
 * text already in progress join its waiters instead of starting a second load.
 */
#include "features/dashboard/presentation/screens/operacional/product_photo.h"

#include "core/platform/data_workers.h"

#include <QBuffer>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QtConcurrent/QtConcurrentRun>

namespace orvex {

namespace {

constexpr int kTransferTimeoutMs = 15'000;
// Past this many kept results the cache starts over (a session rarely gets there).
constexpr qsizetype kMaxCached = 2000;

std::optional<QByteArray> decodeBase64(const QByteArray &text)
{
    QByteArray compact;
    compact.reserve(text.size());
    for (char c : text) {
        if (c != ' ' && c != '\n' && c != '\r' && c != '\t')
            compact.push_back(c);
    }
    // Four characters carry three bytes, so the size is estimated before decoding. A photo of
    // exactly 5242880 bytes takes 6990508 padded characters, estimated at 5242881; the 3 spare
    // bytes let it through, and decodePhoto() applies the exact limit.
    if (compact.isEmpty() || compact.size() / 4 * 3 > photo::kMaxBytes + 3)
        return std::nullopt;
    for (auto alphabet : {QByteArray::Base64Encoding, QByteArray::Base64UrlEncoding}) {
        const auto result = QByteArray::fromBase64Encoding(
            compact, alphabet | QByteArray::AbortOnBase64DecodingErrors);
        if (result && !result.decoded.isEmpty())
            return result.decoded;
    }
    return std::nullopt;
}

} // namespace

PhotoSource photoSource(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    QByteArray encoded = trimmed.toLatin1();
    const qsizetype comma = trimmed.indexOf(QLatin1Char(','));
    const bool dataUri = trimmed.startsWith(QLatin1String("data:image/")) && comma >= 0;
    // The text "data:image/png;base64,AAAA" leaves "AAAA". The comma's index was found in the
    // string but fits the byte array too, as Latin-1 has one byte for each character.
    if (dataUri)
        encoded = encoded.mid(comma + 1);
    if (std::optional<QByteArray> bytes = decodeBase64(encoded))
        return {PhotoSource::Kind::Inline, *bytes, {}};
    if (!dataUri && (trimmed.startsWith(QLatin1String("http://")) ||
                     trimmed.startsWith(QLatin1String("https://")))) {
        const QUrl url(trimmed, QUrl::StrictMode);
        if (url.isValid() && !url.host().isEmpty())
            return {PhotoSource::Kind::Remote, {}, url};
    }
    return {};
}

std::optional<QImage> decodePhoto(const QByteArray &bytes)
{
    if (bytes.isEmpty() || bytes.size() > photo::kMaxBytes)
        return std::nullopt;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    // The allocation limit set below is in megabytes: 4096 × 4096 pixels of 4 bytes make 64, plus
    // 1 gives 65.
    QImageReader reader(&buffer);
    // A last guard for formats whose header lies about the size.
    reader.setAllocationLimit(photo::kMaxSide * photo::kMaxSide * 4 / (1024 * 1024) + 1);
    // An image whose header yields no size is refused as well, because its dimensions could not be
    // checked before decoding.
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty() || size.width() > photo::kMaxSide ||
        size.height() > photo::kMaxSide)
        return std::nullopt;
    // The longer side becomes 128. A 4000 × 20 image would scale to 128 × 0, so each side is
    // raised to at least 1. For a small image this size exceeds the original, hence the
    // comparisons below, which prevent enlarging.
    const QSize stored = size.scaled(photo::kStoredSide, photo::kStoredSide, Qt::KeepAspectRatio)
                             .expandedTo(QSize(1, 1));
    if (stored.width() < size.width() && reader.supportsOption(QImageIOHandler::ScaledSize))
        reader.setScaledSize(stored);
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return std::nullopt;
    // Handles formats that cannot scale while reading. The ratio is already worked into the target
    // size.
    if (image.width() > photo::kStoredSide || image.height() > photo::kStoredSide)
        image = image.scaled(stored, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image;
}

ProductPhotoLoader::ProductPhotoLoader(QObject *parent)
    : QObject(parent)
    , m_network(new QNetworkAccessManager(this))
{
    // Redirects may go from http to https but not from https down to http.
    m_network->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

ProductPhotoLoader::~ProductPhotoLoader() = default;

std::optional<QImage> ProductPhotoLoader::cached(const QString &text) const
{
    const auto found = m_cache.constFind(text);
    if (found == m_cache.cend())
        return std::nullopt;
    return *found;
}

void ProductPhotoLoader::load(const QString &text, QObject *context, Done done)
{
    if (const std::optional<QImage> kept = cached(text)) {
        done(*kept);
        return;
    }
    // Must be read before the next line, which creates the entry and would make every load look
    // started.
    const bool started = m_waiting.contains(text);
    m_waiting[text].append({context, std::move(done)});
    if (!started)
        start(text);
}

// The continuations have the loader as context, so they run on its thread and are dropped if it is
// destroyed first.
void ProductPhotoLoader::start(const QString &text)
{
    // Telling the kind apart may decode a large Base64 text: off the UI thread too.
    QtConcurrent::run(&dataWorkers(), [text] {
        return photoSource(text);
    }).then(this, [this, text](PhotoSource source) {
        if (source.kind != PhotoSource::Kind::Remote) {
            decode(text, std::move(source));
            return;
        }
        QNetworkRequest request(source.url);
        request.setTransferTimeout(kTransferTimeoutMs);
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                             QNetworkRequest::PreferCache);
        ++m_requestsSent;
        QNetworkReply *reply = m_network->get(request);
        // Aborting still emits finished, with an error, so the handler below reports the failure
        // and releases the reply.
        connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
            if (received > photo::kMaxBytes)
                reply->abort();
        });
        connect(reply, &QNetworkReply::finished, this, [this, reply, text] {
            reply->deleteLater();
            const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            if (reply->error() != QNetworkReply::NoError || status < 200 || status >= 300 ||
                !reply->isOpen()) {
                finish(text, {});
                return;
            }
            // Reading one byte past the limit makes an oversized body recognisable: decodePhoto()
            // refuses it by its length instead of decoding a truncated photo.
            const QByteArray bytes = reply->read(photo::kMaxBytes + 1);
            decode(text, {PhotoSource::Kind::Inline, bytes, {}});
        });
    });
}

void ProductPhotoLoader::decode(const QString &text, PhotoSource source)
{
    if (source.kind != PhotoSource::Kind::Inline) {
        finish(text, {});
        return;
    }
    QtConcurrent::run(&dataWorkers(), [bytes = std::move(source.bytes)] {
        return decodePhoto(bytes).value_or(QImage());
    }).then(this, [this, text](const QImage &image) { finish(text, image); });
}

void ProductPhotoLoader::finish(const QString &text, const QImage &image)
{
    // Emptying the whole cache loses no pending answer, since the waiters are kept apart from it.
    if (m_cache.size() >= kMaxCached)
        m_cache.clear();
    m_cache.insert(text, image);
    // The result is cached and the waiters are taken out before any callback runs, so a callback
    // may call load() again: it gets the kept result, and the list being walked does not change.
    const QList<Waiter> waiters = m_waiting.take(text);
    for (const Waiter &waiter : waiters) {
        // A null context passed to load() looks like a destroyed one here, so such a caller is
        // answered only from the cache.
        if (waiter.context)
            waiter.done(image);
    }
}

} // namespace orvex

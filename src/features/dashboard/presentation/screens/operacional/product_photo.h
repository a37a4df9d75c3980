#pragma once

#include "orvex/orvex_app_export.h"

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

class QNetworkAccessManager;

// Product photos of the item tiles: where a photo text points, how its bytes
// become a small image, and a loader that fetches and decodes them away from
// the UI thread and keeps the results for the session.
namespace orvex {

struct ORVEX_APP_EXPORT PhotoSource
{
    enum class Kind { None, Inline, Remote };
    Kind kind = Kind::None;
    QByteArray bytes; // Inline: the decoded bytes
    QUrl url;         // Remote: the address

    bool operator==(const PhotoSource &) const = default;
};

namespace photo {
// Larger photos are refused before they are decoded.
inline constexpr qsizetype kMaxBytes = 5 * 1024 * 1024;
inline constexpr int kMaxSide = 4096;
// Decoded photos are kept at most this large (a 42 px thumbnail on a 2x screen, with room).
inline constexpr int kStoredSide = 128;
} // namespace photo

// A trimmed text that starts with "data:image/" and holds a "," is the Base64
// after the first ","; any other text is tried as bare Base64 (standard or
// URL-safe alphabet, padding optional, blanks ignored); failing that an
// http(s) address is remote; anything else, and inline data larger than
// photo::kMaxBytes, is no photo.
ORVEX_APP_EXPORT PhotoSource photoSource(const QString &text);

// The image in the bytes, scaled down to fit photo::kStoredSide; none when the
// bytes are more than photo::kMaxBytes, not an image, or an image wider or
// taller than photo::kMaxSide (checked from the header, before decoding).
ORVEX_APP_EXPORT std::optional<QImage> decodePhoto(const QByteArray &bytes);

// Fetches and decodes product photos. Remote photos are plain anonymous GETs
// on the loader's own network access (never with the session's token), cut
// off above photo::kMaxBytes; Base64 and image decoding run on the thread
// pool. Results, failures included, are kept by photo text, so a page built
// again after a reload shows its photos at once.
class ORVEX_APP_EXPORT ProductPhotoLoader : public QObject
{
    Q_OBJECT
public:
    using Done = std::function<void(const QImage &)>; // a null image: show the placeholder

    explicit ProductPhotoLoader(QObject *parent = nullptr);
    ~ProductPhotoLoader() override;

    // The kept result for the text: an image, a null image for a failure,
    // none when not loaded yet.
    std::optional<QImage> cached(const QString &text) const;
    // Calls `done` on the UI thread with the result, once, unless `context`
    // is gone by then. A kept result is handed over before this returns.
    void load(const QString &text, QObject *context, Done done);

    int requestsSent() const { return m_requestsSent; }

private:
    struct ORVEX_APP_EXPORT Waiter
    {
        QPointer<QObject> context;
        Done done;
    };
    void start(const QString &text);
    void decode(const QString &text, PhotoSource source);
    void finish(const QString &text, const QImage &image);

    QNetworkAccessManager *m_network = nullptr;
    QHash<QString, QImage> m_cache;
    QHash<QString, QList<Waiter>> m_waiting;
    int m_requestsSent = 0;
};

} // namespace orvex

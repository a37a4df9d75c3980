#include "core/ui/material_icon.h"

#include "core/theme/app_theme.h"
#include "core/ui/icon_font_codepoints.h"

#include <QCoreApplication>
#include <QFont>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPixmapCache>
#include <QRawFont>
#include <QTextLayout>

#include <algorithm>

namespace orvex {

namespace {

class MaterialIconEngine final : public QIconEngine
{
public:
    MaterialIconEngine(QString name, QColor color)
        : m_name(std::move(name))
        , m_color(color)
    {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State) override
    {
        const QColor color = mode == QIcon::Disabled ? tinted(brand::slate, 0.6) : m_color;
        paintIcon(*painter, rect, m_name, color);
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap pm(size);
        pm.fill(Qt::transparent);
        QPainter painter(&pm);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return pm;
    }

    QIconEngine *clone() const override { return new MaterialIconEngine(m_name, m_color); }
    QString key() const override { return QStringLiteral("orvex-material"); }

private:
    QString m_name;
    QColor m_color;
};

} // namespace

namespace {

QFont iconFont(int pixelSize)
{
    QFont font(iconFontFamily());
    font.setPixelSize(pixelSize);
    return font;
}

// The icon font at a pixel size. The font database sets every size it is
// asked for up with a query to the system's font configuration, about a
// millisecond each at start-up; here only the first size is, and every other
// one is that face at another size, with the same rendering settings.
QRawFont iconRawFont(int pixelSize)
{
    // Icons are drawn on the GUI thread only.
    static QHash<int, QRawFont> *sizes = [] {
        auto *fonts = new QHash<int, QRawFont>;
        // The faces go before the application's font database does.
        qAddPostRoutine([] {
            delete sizes;
            sizes = nullptr;
        });
        return fonts;
    }();
    if (!sizes)
        return QRawFont::fromFont(iconFont(pixelSize));
    if (const auto found = sizes->constFind(pixelSize); found != sizes->constEnd())
        return *found;
    QRawFont font;
    if (sizes->isEmpty()) {
        font = QRawFont::fromFont(iconFont(pixelSize));
    } else {
        font = sizes->cbegin().value();
        font.setPixelSize(pixelSize);
    }
    sizes->insert(pixelSize, font);
    return font;
}

// QPainter::drawText(rect, Qt::AlignCenter, text) for one line in a raw font:
// the same layout steps, so the icon lands on the same pixels.
void drawCentred(QPainter &painter, const QRectF &rect, const QRawFont &font, const QString &text)
{
    QTextLayout layout(text);
    layout.setRawFont(font);
    layout.setCacheEnabled(true);
    QTextOption option;
    option.setTextDirection(painter.layoutDirection());
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (!line.isValid()) {
        layout.endLayout();
        return;
    }
    line.setLineWidth(0x01000000);
    line.setPosition(QPointF(0, 0));
    // The line's own height: ascent and descent, the leading left out.
    const qreal height = line.ascent() + line.descent();
    const qreal width = line.naturalTextWidth();
    layout.endLayout();

    const qreal yoff = (rect.height() - height) / 2;
    const QRectF bounds(rect.x() + (rect.width() - width) / 2, rect.y() + yoff, width, height);
    const bool clip = !rect.contains(bounds);
    if (clip) {
        painter.save();
        painter.setClipRect(rect, Qt::IntersectClip);
    }
    const qreal xoff = (rect.width() - line.horizontalAdvance()) / 2;
    line.draw(&painter, QPointF(rect.x() + xoff, rect.y() + yoff));
    if (clip)
        painter.restore();
}

// Drawing an icon costs a layout each time; a page paints the same few icons
// over and over.
QPixmap renderedIcon(const QString &name, int size, const QColor &color, qreal devicePixelRatio)
{
    const QString key = QStringLiteral("orvex-icon/%1/%2/%3/%4")
                            .arg(name)
                            .arg(size)
                            .arg(color.rgba(), 8, 16)
                            .arg(devicePixelRatio);
    QPixmap pm;
    if (QPixmapCache::find(key, &pm))
        return pm;
    pm = QPixmap(QSize(size, size) * devicePixelRatio);
    pm.setDevicePixelRatio(devicePixelRatio);
    pm.fill(Qt::transparent);
    QPainter painter(&pm);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(color);
    drawCentred(painter, QRectF(0, 0, size, size), iconRawFont(size), iconCharacter(name));
    painter.end();
    QPixmapCache::insert(key, pm);
    return pm;
}

} // namespace

void paintIcon(QPainter &painter, const QRectF &rect, const QString &name, const QColor &color)
{
    const int size = qMax(1, int(qMin(rect.width(), rect.height())));
    const QPaintDevice *device = painter.device();
    const bool screen =
        device &&
        (device->devType() == QInternal::Widget || device->devType() == QInternal::Pixmap ||
         device->devType() == QInternal::Image) &&
        !painter.deviceTransform().isScaling();
    if (screen) {
        QRectF target(0, 0, size, size);
        target.moveCenter(rect.center());
        painter.drawPixmap(target.topLeft(),
                           renderedIcon(name, size, color, device->devicePixelRatioF()));
        return;
    }
    // Printed and scaled output keeps the glyph as a shape.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(iconFont(size));
    painter.setPen(color);
    painter.drawText(rect, Qt::AlignCenter, iconCharacter(name));
    painter.restore();
}

QString iconFontFamily()
{
    return QString::fromLatin1(detail::kIconFontFamily);
}

QString iconCharacter(const QString &name)
{
    const auto *end = std::end(detail::kIconCodepoints);
    const auto *found = std::lower_bound(
        std::begin(detail::kIconCodepoints),
        end,
        name,
        [](const detail::IconCodepoint &entry, const QString &key) {
            return QLatin1StringView(entry.name.data(), qsizetype(entry.name.size())) < key;
        });
    if (found == end ||
        QLatin1StringView(found->name.data(), qsizetype(found->name.size())) != name)
        return {};
    return QString(QChar(found->codepoint));
}

QIcon icon(const QString &name, const QColor &color)
{
    return QIcon(new MaterialIconEngine(name, color));
}

QPixmap iconPixmap(const QString &name, int size, const QColor &color, qreal devicePixelRatio)
{
    return renderedIcon(name, size, color, devicePixelRatio);
}

} // namespace orvex

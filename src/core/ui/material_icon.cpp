#include "core/ui/material_icon.h"

#include "core/theme/app_theme.h"

#include <QFont>
#include <QIconEngine>
#include <QPainter>

namespace orvex {

namespace {

class MaterialIconEngine final : public QIconEngine
{
public:
    MaterialIconEngine(QString name, QColor color)
        : m_name(std::move(name))
        , m_color(std::move(color))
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

void paintIcon(QPainter &painter, const QRectF &rect, const QString &name, const QColor &color)
{
    QFont font(QStringLiteral("Material Icons"));
    font.setPixelSize(qMax(1, int(qMin(rect.width(), rect.height()))));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(rect, Qt::AlignCenter, name);
    painter.restore();
}

QIcon icon(const QString &name, const QColor &color)
{
    return QIcon(new MaterialIconEngine(name, color));
}

QPixmap iconPixmap(const QString &name, int size, const QColor &color, qreal devicePixelRatio)
{
    QPixmap pm(QSize(size, size) * devicePixelRatio);
    pm.setDevicePixelRatio(devicePixelRatio);
    pm.fill(Qt::transparent);
    QPainter painter(&pm);
    paintIcon(painter, QRectF(0, 0, size, size), name, color);
    return pm;
}

} // namespace orvex

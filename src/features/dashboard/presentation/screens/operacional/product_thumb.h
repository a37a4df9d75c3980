#pragma once

#include "orvex/orvex_app_export.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

namespace orvex {

class ProductPhotoLoader;

// A product's photo in a small rounded tile with a light teal background, or
// a teal inventory icon while there is none, it is loading, or it failed.
class ORVEX_APP_EXPORT ProductThumb : public QWidget
{
    Q_OBJECT
public:
    ProductThumb(const QString &photo,
                 int size,
                 ProductPhotoLoader *loader,
                 QWidget *parent = nullptr);

    bool showsPhoto() const { return !m_image.isNull(); }
    QSize sizeHint() const override { return {m_size, m_size}; }

    // Paints a thumbnail: the image, or the placeholder icon when it is null.
    static void paintThumb(QPainter &painter, const QRect &rect, const QImage &image);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_size;
    QImage m_image;
};

} // namespace orvex

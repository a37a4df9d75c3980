#include "core/ui/gradient_fill.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>

namespace orvex {

namespace {

// The raster painter's gradient colour table and fixed-point positions.
constexpr int kTableSize = 1024;
constexpr int kFixedBits = 8;
constexpr qint64 kFixedOne = qint64(1) << kFixedBits;
constexpr qint64 kFixedHalf = kFixedOne / 2;
// Past this the painter works in floating point instead.
constexpr qreal kFixedMax = qreal(std::numeric_limits<int>::max() >> (kFixedBits + 1));

struct ColourTable
{
    std::array<QRgb, kTableSize> colour{};
    // The first and last entry of the run of equal colours each entry is in.
    std::array<int, kTableSize> runStart{};
    std::array<int, kTableSize> runEnd{};
};

// The painter's own table for the stops, read back from a strip it fills:
// a horizontal gradient 1024 pixels long starting half a pixel in puts
// pixel x at entry (255 * x + 128) >> 8, all in exact binary fractions, so
// every entry shows in the first 1028 pixels.
ColourTable colourTable(const QGradientStops &stops)
{
    constexpr int stripWidth = 1028;
    QImage strip(stripWidth, 1, QImage::Format_ARGB32_Premultiplied);
    QLinearGradient horizontal(0.5, 0, 0.5 + kTableSize, 0);
    horizontal.setStops(stops);
    {
        QPainter painter(&strip);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(strip.rect(), horizontal);
    }
    ColourTable table;
    const auto *pixels = reinterpret_cast<const QRgb *>(strip.constBits());
    for (int x = 0; x < stripWidth; ++x)
        table.colour[size_t(std::min((255 * x + 128) >> kFixedBits, kTableSize - 1))] = pixels[x];
    for (int i = 0; i < kTableSize; ++i) {
        const bool sameAsLast = i > 0 && table.colour[size_t(i)] == table.colour[size_t(i - 1)];
        table.runStart[size_t(i)] = sameAsLast ? table.runStart[size_t(i - 1)] : i;
    }
    for (int i = kTableSize - 1; i >= 0; --i) {
        const bool sameAsNext =
            i < kTableSize - 1 && table.colour[size_t(i)] == table.colour[size_t(i + 1)];
        table.runEnd[size_t(i)] = sameAsNext ? table.runEnd[size_t(i + 1)] : i;
    }
    return table;
}

// Writes `colour` to the n pixels at `pixels`, eight at a time; the last
// eight overlap the ones before rather than go one by one. A run is a few
// dozen pixels: a per-pixel tail would be a good part of its cost.
void fillRun(QRgb *pixels, qint64 n, QRgb colour)
{
    if (n < 8) {
        std::fill(pixels, pixels + n, colour);
        return;
    }
    QRgb eight[8];
    std::fill(std::begin(eight), std::end(eight), colour);
    for (qint64 i = 0; i + 8 <= n; i += 8)
        std::memcpy(pixels + i, eight, sizeof eight);
    std::memcpy(pixels + n - 8, eight, sizeof eight);
}

// One row: pixel x takes entry (t + inc * x + 128) >> 8, clamped to the
// table; each run of one colour is found from the table and written whole.
void fillRow(QRgb *row, int width, qint64 t, qint64 inc, const ColourTable &table)
{
    int x = 0;
    while (x < width) {
        const qint64 position = (t + inc * x + kFixedHalf) >> kFixedBits;
        const auto index = size_t(std::clamp<qint64>(position, 0, kTableSize - 1));
        qint64 next = width;
        if (inc > 0 && table.runEnd[index] < kTableSize - 1) {
            // The first pixel whose entry lies past the run.
            const qint64 reach = (table.runEnd[index] + 1) * kFixedOne - kFixedHalf - t;
            next = (reach + inc - 1) / inc;
        } else if (inc < 0 && table.runStart[index] > 0) {
            const qint64 reach = t + kFixedHalf - table.runStart[index] * kFixedOne;
            next = reach / -inc + 1;
        }
        next = std::min<qint64>(next, width);
        fillRun(row + x, next - x, table.colour[index]);
        x = int(next);
    }
}

} // namespace

bool fillLinearGradient(QImage &image, const QLinearGradient &gradient, QPoint offset)
{
    if (image.isNull() || gradient.spread() != QGradient::PadSpread ||
        gradient.coordinateMode() != QGradient::LogicalMode ||
        (image.format() != QImage::Format_RGB32 &&
         image.format() != QImage::Format_ARGB32_Premultiplied))
        return false;
    const QGradientStops stops = gradient.stops();
    if (std::any_of(stops.cbegin(), stops.cend(), [](const QGradientStop &stop) {
            return stop.second.alpha() != 255;
        }))
        return false;

    // As the painter sets the fill up: position along the gradient, 0 to 1,
    // as a linear function of the pixel's centre in the gradient's coordinates.
    const QPointF start = gradient.start();
    const QPointF end = gradient.finalStop();
    qreal dx = end.x() - start.x();
    qreal dy = end.y() - start.y();
    const qreal length = dx * dx + dy * dy;
    if (length == 0)
        return false;
    dx /= length;
    dy /= length;
    const qreal origin = -dx * start.x() - dy * start.y();
    // Device pixels to the image's own coordinates.
    const qreal scale = 1 / image.devicePixelRatio();
    const qreal tableEnd = kTableSize - 1;
    const qreal inc = dx * scale * tableEnd;
    // Each row as the painter starts a span at the image's first column.
    const int left = offset.x();
    const auto rowStart = [&](int y) {
        y += offset.y();
        const qreal rx = scale * (left + qreal(0.5));
        const qreal ry = scale * (y + qreal(0.5));
        return (dx * rx + dy * ry + origin) * tableEnd;
    };
    const bool constant = inc > qreal(-1e-5) && inc < qreal(1e-5);
    const int width = image.width();
    for (const int y : {0, image.height() - 1}) {
        const qreal t = rowStart(y);
        if (std::abs(t) >= kFixedMax ||
            (!constant && (std::abs(inc) >= kFixedMax || std::abs(t + inc * width) >= kFixedMax)))
            return false;
    }

    // A fill in bands asks for the same table band after band.
    thread_local QGradientStops lastStops;
    thread_local ColourTable lastTable;
    if (lastStops.isEmpty() || lastStops != stops) {
        lastTable = colourTable(stops);
        lastStops = stops;
    }
    const ColourTable &table = lastTable;
    uchar *bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    if (start.x() == end.x()) {
        // The painter fills a vertical gradient a row at a time, with the
        // row's position worked out in fixed point from the first row's.
        const qint64 step = int((dy * scale * tableEnd) * kFixedOne);
        const qint64 first = int(((dy * scale * qreal(0.5) + origin) * tableEnd) * kFixedOne);
        for (int y = 0; y < image.height(); ++y)
            fillRow(reinterpret_cast<QRgb *>(bits + y * stride),
                    width,
                    step * (y + offset.y()) + first,
                    0,
                    table);
        return true;
    }
    const qint64 fixedInc = constant ? 0 : qint64(int(inc * kFixedOne));
    for (int y = 0; y < image.height(); ++y)
        fillRow(reinterpret_cast<QRgb *>(bits + y * stride),
                width,
                qint64(int(rowStart(y) * kFixedOne)),
                fixedInc,
                table);
    return true;
}

} // namespace orvex

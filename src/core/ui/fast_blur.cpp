#include "core/ui/fast_blur.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <vector>

namespace orvex {

namespace {

// One running-sum pass along a line of `length` pixels, `step` pixels apart.
// `line` holds a copy of the source so the sums read unblurred values.
void blurLine(QRgb *first, int length, qsizetype step, int radius, std::vector<QRgb> &line)
{
    for (int i = 0; i < length; ++i)
        line[size_t(i)] = first[i * step];
    const int window = 2 * radius + 1;
    int sums[4] = {0, 0, 0, 0};
    const auto add = [&sums](QRgb px, int sign) {
        sums[0] += sign * qAlpha(px);
        sums[1] += sign * qRed(px);
        sums[2] += sign * qGreen(px);
        sums[3] += sign * qBlue(px);
    };
    for (int j = -radius; j <= radius; ++j)
        add(line[size_t(std::clamp(j, 0, length - 1))], 1);
    const int half = window / 2; // rounds the average to the nearest value
    QRgb *out = first;
    for (int i = 0; i < length; ++i, out += step) {
        *out = qRgba((sums[1] + half) / window,
                     (sums[2] + half) / window,
                     (sums[3] + half) / window,
                     (sums[0] + half) / window);
        add(line[size_t(std::min(i + radius + 1, length - 1))], 1);
        add(line[size_t(std::max(i - radius, 0))], -1);
    }
}

} // namespace

void boxBlur(QImage &image, int radius)
{
    if (radius <= 0 || image.isNull())
        return;
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        image.convertTo(QImage::Format_ARGB32_Premultiplied);
    const int w = image.width();
    const int h = image.height();
    std::vector<QRgb> line(size_t(std::max(w, h)));
    // Pixels by address: scanLine() checks for sharing on every call.
    QRgb *pixels = reinterpret_cast<QRgb *>(image.bits());
    const qsizetype stride = image.bytesPerLine() / qsizetype(sizeof(QRgb));
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < h; ++y)
            blurLine(pixels + y * stride, w, 1, radius, line);
        for (int x = 0; x < w; ++x)
            blurLine(pixels + x, h, stride, radius, line);
    }
}

int boxRadiusForSigma(qreal sigma)
{
    return std::max(1, int(std::lround((std::sqrt(4 * sigma * sigma + 1) - 1) / 2)));
}

} // namespace orvex

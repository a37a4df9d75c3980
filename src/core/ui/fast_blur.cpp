#include "core/ui/fast_blur.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace orvex {

namespace {

// sum / window rounded to the nearest, as a multiplication: the division
// per channel and pixel was most of a blur's time. Exact for every sum of
// up to 255 * window when the window is under 256 pixels.
struct Averager
{
    explicit Averager(int window)
        : half(window / 2)
        , reciprocal((std::uint64_t(1) << 32) / std::uint64_t(window) + 1)
    {}
    int operator()(int sum) const { return int((std::uint64_t(sum + half) * reciprocal) >> 32); }
    int half;
    std::uint64_t reciprocal;
};

// One running-sum pass along a line of `length` pixels, `step` pixels apart.
// `line` holds a copy of the source so the sums read unblurred values.
void blurLine(QRgb *first, int length, qsizetype step, int radius, std::vector<QRgb> &line)
{
    for (int i = 0; i < length; ++i)
        line[size_t(i)] = first[i * step];
    const Averager average(2 * radius + 1);
    int sums[4] = {0, 0, 0, 0};
    const auto add = [&sums](QRgb px, int sign) {
        sums[0] += sign * qAlpha(px);
        sums[1] += sign * qRed(px);
        sums[2] += sign * qGreen(px);
        sums[3] += sign * qBlue(px);
    };
    for (int j = -radius; j <= radius; ++j)
        add(line[size_t(std::clamp(j, 0, length - 1))], 1);
    QRgb *out = first;
    for (int i = 0; i < length; ++i, out += step) {
        *out = qRgba(average(sums[1]), average(sums[2]), average(sums[3]), average(sums[0]));
        add(line[size_t(std::min(i + radius + 1, length - 1))], 1);
        add(line[size_t(std::max(i - radius, 0))], -1);
    }
}

// The same on one channel: an alpha mask.
void blurLine(uchar *first, int length, qsizetype step, int radius, std::vector<uchar> &line)
{
    for (int i = 0; i < length; ++i)
        line[size_t(i)] = first[i * step];
    const Averager average(2 * radius + 1);
    int sum = 0;
    for (int j = -radius; j <= radius; ++j)
        sum += line[size_t(std::clamp(j, 0, length - 1))];
    uchar *out = first;
    for (int i = 0; i < length; ++i, out += step) {
        *out = uchar(average(sum));
        sum += line[size_t(std::min(i + radius + 1, length - 1))];
        sum -= line[size_t(std::max(i - radius, 0))];
    }
}

template<typename Pixel> void blurPixels(Pixel *pixels, int w, int h, qsizetype stride, int radius)
{
    std::vector<Pixel> line(size_t(std::max(w, h)));
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < h; ++y)
            blurLine(pixels + y * stride, w, 1, radius, line);
        for (int x = 0; x < w; ++x)
            blurLine(pixels + x, h, stride, radius, line);
    }
}

} // namespace

void boxBlur(QImage &image, int radius)
{
    if (radius <= 0 || image.isNull())
        return;
    // Pixels by address: scanLine() checks for sharing on every call.
    if (image.format() == QImage::Format_Alpha8) {
        blurPixels(image.bits(), image.width(), image.height(), image.bytesPerLine(), radius);
        return;
    }
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        image.convertTo(QImage::Format_ARGB32_Premultiplied);
    blurPixels(reinterpret_cast<QRgb *>(image.bits()),
               image.width(),
               image.height(),
               image.bytesPerLine() / qsizetype(sizeof(QRgb)),
               radius);
}

int boxRadiusForSigma(qreal sigma)
{
    return std::max(1, int(std::lround((std::sqrt(4 * sigma * sigma + 1) - 1) / 2)));
}

} // namespace orvex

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

// The three passes over an alpha mask. Across a row the line is first
// copied with the edge pixels repeated past both ends, so the running sum
// reads without bounds checks; down the columns every column of a row moves
// at once (a loop the compiler turns into vector code) from a copy of the
// mask as it was before the pass.
void blurMask(uchar *pixels, int w, int h, qsizetype stride, int radius)
{
    const Averager average(2 * radius + 1);
    // The reciprocal fits in 32 bits for any window of two or more: the
    // product below is one 32 by 32 bit multiplication per pixel.
    const auto reciprocal = std::uint32_t(average.reciprocal);
    const auto half = std::uint32_t(average.half);
    std::vector<uchar> padded(size_t(w + 2 * radius + 2));
    std::vector<uchar> before(size_t(h) * size_t(w));
    std::vector<std::uint32_t> sums(static_cast<size_t>(w));
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < h; ++y) {
            uchar *row = pixels + y * stride;
            std::fill_n(padded.begin(), radius + 1, row[0]);
            std::copy_n(row, w, padded.begin() + radius + 1);
            std::fill_n(padded.begin() + radius + 1 + w, radius + 1, row[w - 1]);
            // padded[i + radius + 1] is pixel i.
            std::uint32_t sum = 0;
            for (int k = 1; k <= 2 * radius + 1; ++k)
                sum += padded[size_t(k)];
            for (int i = 0; i < w; ++i) {
                row[i] = uchar((std::uint64_t(sum + half) * reciprocal) >> 32);
                sum += padded[size_t(i + 2 * radius + 2)];
                sum -= padded[size_t(i + 1)];
            }
        }
        for (int y = 0; y < h; ++y)
            std::copy_n(pixels + y * stride, w, before.data() + size_t(y) * size_t(w));
        const auto source = [&](int y) {
            return before.data() + size_t(std::clamp(y, 0, h - 1)) * size_t(w);
        };
        std::fill(sums.begin(), sums.end(), 0);
        for (int j = -radius; j <= radius; ++j) {
            const uchar *line = source(j);
            for (int x = 0; x < w; ++x)
                sums[size_t(x)] += line[x];
        }
        for (int y = 0; y < h; ++y) {
            uchar *row = pixels + y * stride;
            const uchar *entering = source(y + radius + 1);
            const uchar *leaving = source(y - radius);
            for (int x = 0; x < w; ++x) {
                const std::uint32_t sum = sums[size_t(x)];
                row[x] = uchar((std::uint64_t(sum + half) * reciprocal) >> 32);
                sums[size_t(x)] = sum + entering[x] - leaving[x];
            }
        }
    }
}

void blurPixels(QRgb *pixels, int w, int h, qsizetype stride, int radius)
{
    std::vector<QRgb> line(size_t(std::max(w, h)));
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
        blurMask(image.bits(), image.width(), image.height(), image.bytesPerLine(), radius);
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

#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QtEndian>

#include <array>
#include <cmath>

namespace orvex::test {

// The size in points of every text a PDF shows, sheet by sheet, read from
// the sheets' content streams as a viewer does: the font size of "Tf" times
// the scale of the text matrix ("Tm") and of the graphics matrix ("cm",
// kept across "q" and "Q"). Written for the PDFs the application writes
// (Flate-compressed streams, no inline images).
namespace pdf {

using Matrix = std::array<double, 6>; // a b c d e f

inline Matrix multiply(const Matrix &m, const Matrix &n)
{
    return {m[0] * n[0] + m[1] * n[2],
            m[0] * n[1] + m[1] * n[3],
            m[2] * n[0] + m[3] * n[2],
            m[2] * n[1] + m[3] * n[3],
            m[4] * n[0] + m[5] * n[2] + n[4],
            m[4] * n[1] + m[5] * n[3] + n[5]};
}

inline double scaleOf(const Matrix &m)
{
    return std::sqrt(std::abs(m[0] * m[3] - m[1] * m[2]));
}

// The decompressed stream of object `id`, or nothing.
inline QByteArray objectStream(const QByteArray &file, int id)
{
    const QRegularExpression start(QStringLiteral("(^|[^0-9])%1 0 obj").arg(id));
    const QRegularExpressionMatch found = start.match(QString::fromLatin1(file));
    if (!found.hasMatch())
        return {};
    // The keyword on a line of its own after the stream's dictionary.
    const qsizetype stream = file.indexOf("\nstream", found.capturedEnd());
    const qsizetype objectEnd = file.indexOf("endobj", found.capturedEnd());
    if (stream < 0 || (objectEnd >= 0 && objectEnd < stream))
        return {};
    qsizetype begin = stream + 7;
    if (file.at(begin) == '\r')
        ++begin;
    if (file.at(begin) == '\n')
        ++begin;
    const qsizetype end = file.indexOf("endstream", begin);
    QByteArray packed = file.mid(begin, end - begin);
    // qUncompress wants the length first; it grows its buffer when short.
    QByteArray sized(4, '\0');
    qToBigEndian<quint32>(quint32(packed.size() * 8), sized.data());
    return qUncompress(sized + packed);
}

// Sizes of the texts one content stream shows.
inline QList<double> streamTextSizes(const QByteArray &content)
{
    QList<double> sizes;
    QList<double> operands;
    QList<Matrix> saved;
    Matrix ctm{1, 0, 0, 1, 0, 0};
    Matrix text{1, 0, 0, 1, 0, 0};
    double fontSize = 0;
    const qsizetype n = content.size();
    qsizetype i = 0;
    const auto isDelimiter = [](char c) {
        return QByteArray(" \t\r\n\f()<>[]{}/%").contains(c) || c == '\0';
    };
    while (i < n) {
        const char c = content.at(i);
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '[' || c == ']') {
            ++i;
        } else if (c == '%') {
            while (i < n && content.at(i) != '\n')
                ++i;
        } else if (c == '(') {
            int depth = 0;
            for (; i < n; ++i) {
                if (content.at(i) == '\\') {
                    ++i;
                } else if (content.at(i) == '(') {
                    ++depth;
                } else if (content.at(i) == ')' && --depth == 0) {
                    ++i;
                    break;
                }
            }
        } else if (c == '<') {
            while (i < n && content.at(i) != '>')
                ++i;
            ++i;
        } else if (c == '/') {
            ++i;
            while (i < n && !isDelimiter(content.at(i)))
                ++i;
        } else {
            const qsizetype begin = i;
            while (i < n && !isDelimiter(content.at(i)))
                ++i;
            const QByteArray token = content.mid(begin, i - begin);
            bool number = false;
            const double value = token.toDouble(&number);
            if (number) {
                operands.append(value);
                continue;
            }
            if (token == "q") {
                saved.append(ctm);
            } else if (token == "Q") {
                if (!saved.isEmpty())
                    ctm = saved.takeLast();
            } else if (token == "cm" && operands.size() >= 6) {
                const qsizetype o = operands.size() - 6;
                ctm = multiply({operands[o],
                                operands[o + 1],
                                operands[o + 2],
                                operands[o + 3],
                                operands[o + 4],
                                operands[o + 5]},
                               ctm);
            } else if (token == "BT") {
                text = {1, 0, 0, 1, 0, 0};
            } else if (token == "Tf" && !operands.isEmpty()) {
                fontSize = operands.last();
            } else if (token == "Tm" && operands.size() >= 6) {
                const qsizetype o = operands.size() - 6;
                text = {operands[o],
                        operands[o + 1],
                        operands[o + 2],
                        operands[o + 3],
                        operands[o + 4],
                        operands[o + 5]};
            } else if (token == "Tj" || token == "TJ" || token == "'" || token == "\"") {
                sizes.append(fontSize * scaleOf(text) * scaleOf(ctm));
            }
            operands.clear();
        }
    }
    return sizes;
}

} // namespace pdf

// Each sheet's text sizes, in points, in the order of the sheets.
inline QList<QList<double>> pdfTextSizes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    QList<QList<double>> sheets;
    static const QRegularExpression contents(QStringLiteral("/Contents (\\d+) 0 R"));
    auto match = contents.globalMatch(QString::fromLatin1(bytes));
    while (match.hasNext())
        sheets.append(
            pdf::streamTextSizes(pdf::objectStream(bytes, match.next().captured(1).toInt())));
    return sheets;
}

// The smallest text of the PDF, in points; 0 without text.
inline double smallestPdfText(const QString &path)
{
    double smallest = 0;
    for (const QList<double> &sheet : pdfTextSizes(path)) {
        for (double size : sheet)
            smallest = smallest > 0 ? std::min(smallest, size) : size;
    }
    return smallest;
}

} // namespace orvex::test

/*
 * Lays out and paints one metric assessment as a rounded box with an icon tile, label, reference,
 * value and rating, in a regular or a compact form. Text widths are measured once per widget; two
 * geometry functions turn them, for a given width, into rectangles and lines already broken or
 * cut. Painting, tooltips and the size methods all work from that geometry, so they cannot
 * disagree. The widget keeps the last geometry by width and the heights by width, and switching
 * form must drop both.
 */
#include "features/dashboard/presentation/screens/benchmark/assessment_row.h"

#include "core/theme/app_theme.h"
#include "core/ui/elided_label.h"
#include "core/ui/material_icon.h"
#include "core/ui/plain_text.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QToolTip>

#include <algorithm>

namespace orvex::detail {

namespace {

using Role = AssessmentRowGeometry::Role;

// The box's padding and the forms' measures.
constexpr int kPadX = 12;
// Added above and below the content, so a regular row is at least 36 + 2 * 10 = 56 high.
constexpr int kPadY = 10;
constexpr int kTile = 36;
constexpr int kTileIcon = 20;
constexpr int kCompactTile = 30;
constexpr int kCompactTileIcon = 18;
constexpr int kGap = 12;        // tile, texts and value apart (regular)
constexpr int kCompactGap = 10; // tile, label and rating apart (compact)
constexpr int kLineGap = 2;     // label over reference, value over rating
constexpr int kCompactRowGap = 6;
constexpr int kValueMaxWidth = 126;
constexpr int kMaxLines = 2; // of a wrapped value or reference
constexpr qreal kRadius = 12;

// The lines are broken before they are drawn, so drawText must not break them again.
constexpr int kSingle = Qt::AlignVCenter | Qt::TextSingleLine;

// The lines of a text as shown; `elided` when the last one ends cut.
struct Wrapped
{
    QStringList lines;
    bool elided = false;
};

// `text` broken at word boundaries into lines at most `width` wide, at most
// `maxLines` of them; the last one shown is elided when text is left over.
// `advance` is the text's width on one line.
Wrapped wrap(const QString &text, int advance, Role role, int width, int maxLines)
{
    // Text that fits skips the costly layout, and an empty text comes back as one empty line that
    // still takes up a line's height.
    if (advance <= width)
        return {{text}, false};
    const QFont font = assessmentRowFont(role);
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    Wrapped wrapped;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width has to be set before the next createLine, since the next line starts where
        // this one ends.
        line.setLineWidth(width);
        // The last line allowed takes all the text that is left, not just what the layout would
        // put there, so that the ellipsis stands for everything cut. With two lines allowed this
        // happens on the second pass. maxLines must be at least 1.
        if (wrapped.lines.size() == maxLines - 1) {
            const QString rest = text.mid(line.textStart());
            const QString shown = QFontMetrics(font).elidedText(rest, Qt::ElideRight, width);
            // elidedText returns its input unchanged when it fits, so a difference means that
            // something was cut.
            wrapped.elided = shown != rest;
            wrapped.lines.append(shown);
            break;
        }
        wrapped.lines.append(text.mid(line.textStart(), line.textLength()));
    }
    layout.endLayout();
    return wrapped;
}

// A one-line text cut with an ellipsis to `width`.
Wrapped elide(const QString &text, int advance, Role role, int width)
{
    // Uses the advance measured beforehand to tell whether the text was cut, so it must belong to
    // this text and role.
    return {{elidedToFit(text, advance, assessmentRowFont(role), width)}, advance > width};
}

// Adds the lines of one text from `top`, a line spacing apart; returns their height.
int addLines(AssessmentRowGeometry &g,
             Role role,
             const Wrapped &wrapped,
             int x,
             int top,
             int width,
             int flags)
{
    const QFontMetrics metrics(assessmentRowFont(role));
    int y = top;
    for (qsizetype i = 0; i < wrapped.lines.size(); ++i) {
        // Only the gap between lines is added, none after the last. Two lines with a height of 16
        // and a spacing of 18 take 16 + 2 + 16 = 34, the same as the value height computed in
        // regularGeometry.
        if (i > 0)
            y += metrics.lineSpacing() - metrics.height();
        // Only the last line carries the mark, so the tooltip answers over the line that ends in
        // the ellipsis and not over the ones before it.
        const bool last = i == wrapped.lines.size() - 1;
        g.texts.append({role,
                        QRect(x, y, width, metrics.height()),
                        wrapped.lines.at(i),
                        flags,
                        last && wrapped.elided});
        y += metrics.height();
    }
    return y - top;
}

int lineHeight(Role role)
{
    return QFontMetrics(assessmentRowFont(role)).height();
}

// As wide as the value up to the limit, so that short values stay on one line.
int valueWidth(const AssessmentRowMeasures &measures)
{
    // The 4 extra pixels are slack around the measured text: a value 60 wide gets 64, one 200 wide
    // gets the limit of 126 and is wrapped.
    return qMin(kValueMaxWidth, measures.value + 4);
}

// Room kept for an elided text: three ellipses of the wider font.
int elidedMinimum()
{
    return QFontMetrics(assessmentRowFont(Role::label)).horizontalAdvance(QStringLiteral("…")) * 3;
}

// Places the value over the rating in a right column as wide as the wider of the two; label and
// reference share what is left and are cut to it. Nothing that decides the height depends on the
// width given, which heightForWidth relies on.
AssessmentRowGeometry regularGeometry(const MetricAssessment &assessment,
                                      const AssessmentRowMeasures &measures,
                                      int width)
{
    AssessmentRowGeometry g;
    const int valueW = valueWidth(measures);
    const int rightW = qMax(valueW, measures.rating);
    const int right = width - kPadX;
    const int textX = kPadX + kTile + kGap;
    // With a width of 400, a value column of 104 and a narrower rating, right is 388 and textX is
    // 60, which leaves 388 - 104 - 12 - 60 = 212. A width too small for the columns gives 0
    // instead of a negative one.
    const int textW = qMax(0, right - rightW - kGap - textX);

    // The value takes up to two lines; the rating goes under it.
    const Wrapped value = wrap(assessment.value, measures.value, Role::value, valueW, kMaxLines);
    const QFontMetrics valueMetrics(assessmentRowFont(Role::value));
    // Must match what addLines returns for the same lines, because the rating is placed under the
    // value before those lines are added.
    const int valueH =
        valueMetrics.height() + int(value.lines.size() - 1) * valueMetrics.lineSpacing();
    const int rightH = valueH + kLineGap + lineHeight(Role::rating);
    const int textsH = lineHeight(Role::label) + kLineGap + lineHeight(Role::reference);
    const int contentH = qMax(kTile, qMax(rightH, textsH));
    g.size = QSize(width, contentH + 2 * kPadY);

    g.tile = QRect(kPadX, kPadY + (contentH - kTile) / 2, kTile, kTile);
    g.iconSize = kTileIcon;

    // Label over reference, the room left spread evenly above, between and under them.
    const int extra = (contentH - textsH) / 3;
    const int labelY = kPadY + extra;
    const int referenceY = labelY + lineHeight(Role::label) + kLineGap + extra;
    addLines(g,
             Role::label,
             elide(assessment.label, measures.label, Role::label, textW),
             textX,
             labelY,
             textW,
             Qt::AlignLeft | kSingle);
    addLines(g,
             Role::reference,
             elide(assessment.reference, measures.reference, Role::reference, textW),
             textX,
             referenceY,
             textW,
             Qt::AlignLeft | kSingle);
    addLines(g, Role::value, value, right - valueW, kPadY, valueW, Qt::AlignRight | kSingle);
    addLines(g,
             Role::rating,
             {{benchmarkRatingLabel(assessment.rating)}, false},
             right - measures.rating,
             kPadY + valueH + kLineGap,
             measures.rating,
             Qt::AlignRight | kSingle);
    return g;
}

// Stacks the texts: a first line with tile, label and rating, then the reference over the full
// width in up to two lines, then the value on one line at the right. The height depends on the
// width through the wrapped reference.
AssessmentRowGeometry compactGeometry(const MetricAssessment &assessment,
                                      const AssessmentRowMeasures &measures,
                                      int width)
{
    AssessmentRowGeometry g;
    const int right = width - kPadX;
    const int contentW = qMax(0, right - kPadX);

    // Icon, label and rating on one line, each centred on it.
    const int labelH = lineHeight(Role::label);
    const int lineH = qMax(kCompactTile, qMax(labelH, lineHeight(Role::rating)));
    g.tile = QRect(kPadX, kPadY + (lineH - kCompactTile) / 2, kCompactTile, kCompactTile);
    g.iconSize = kCompactTileIcon;
    const int labelX = kPadX + kCompactTile + kCompactGap;
    // The label gets what the tile and the rating leave. With a width of 200 and a rating of 60
    // that is 188 - 60 - 10 - 52 = 66.
    const int labelW = qMax(0, right - measures.rating - kCompactGap - labelX);
    addLines(g,
             Role::label,
             elide(assessment.label, measures.label, Role::label, labelW),
             labelX,
             kPadY + (lineH - labelH) / 2,
             labelW,
             Qt::AlignLeft | kSingle);

    int y = kPadY + lineH + kCompactRowGap;
    y += addLines(
        g,
        Role::reference,
        wrap(assessment.reference, measures.reference, Role::reference, contentW, kMaxLines),
        kPadX,
        y,
        contentW,
        Qt::AlignLeft | kSingle);
    y += kCompactRowGap;
    y += addLines(g,
                  Role::value,
                  elide(assessment.value, measures.value, Role::value, contentW),
                  kPadX,
                  y,
                  contentW,
                  Qt::AlignRight | kSingle);
    // y has moved past the value by now. A first line of 30, a reference of 26 and a value of 17
    // give 10 + 30 + 6 + 26 + 6 + 17 = 95, and the lower padding makes it 105.
    g.size = QSize(width, y + kPadY);
    // The rating's box is the line's height, its text centred in it.
    g.texts.append({Role::rating,
                    QRect(right - measures.rating, kPadY, measures.rating, lineH),
                    benchmarkRatingLabel(assessment.rating),
                    Qt::AlignLeft | kSingle,
                    false});
    return g;
}

QColor textColor(Role role, BenchmarkRating rating)
{
    switch (role) {
    case Role::label:
    case Role::value:
        return QColor::fromRgba(brand::text);
    case Role::reference:
        return QColor::fromRgba(brand::slate);
    case Role::rating:
        break;
    }
    return benchmarkRatingColor(rating);
}

} // namespace

QStringList AssessmentRowGeometry::lines(Role role) const
{
    QStringList shown;
    for (const Text &text : texts)
        if (text.role == role)
            shown.append(text.text);
    return shown;
}

QRect AssessmentRowGeometry::textRect(Role role) const
{
    // Starts as a null rectangle, which uniting ignores, so the result covers just the lines of
    // this role and stays null when there are none.
    QRect united;
    for (const Text &text : texts)
        if (text.role == role)
            united |= text.rect;
    return united;
}

bool AssessmentRowGeometry::isElided(Role role) const
{
    return std::any_of(texts.cbegin(), texts.cend(), [role](const Text &text) {
        return text.role == role && text.elided;
    });
}

// Used for measuring, wrapping and drawing alike; a font set elsewhere would no longer fit the
// rectangles computed from it.
QFont assessmentRowFont(Role role)
{
    switch (role) {
    case Role::label:
    case Role::value:
        return AppTheme::font(typeSize::body, QFont::Bold);
    case Role::reference:
        return AppTheme::font(typeSize::small, QFont::Normal);
    case Role::rating:
        break;
    }
    return AppTheme::font(typeSize::small, QFont::Bold);
}

AssessmentRowMeasures AssessmentRowMeasures::of(const MetricAssessment &assessment)
{
    // Label and value are both measured with this one font, which holds only while
    // assessmentRowFont gives the two roles the same font.
    const QFontMetrics bold(assessmentRowFont(Role::label));
    // A label is as wide as its text's box, which can pass the advance.
    const QString rating = benchmarkRatingLabel(assessment.rating);
    // The rating is never cut, so its box must hold the whole text. The large rectangle only gives
    // the text room to be measured from.
    const QRect ratingBox = QFontMetrics(assessmentRowFont(Role::rating))
                                .boundingRect(QRect(0, 0, 4000, 100), Qt::AlignLeft, rating);
    return {
        bold.horizontalAdvance(assessment.label),
        QFontMetrics(assessmentRowFont(Role::reference)).horizontalAdvance(assessment.reference),
        bold.horizontalAdvance(assessment.value),
        ratingBox.width()};
}

AssessmentRowGeometry
assessmentRowGeometry(const MetricAssessment &assessment, int width, bool compact)
{
    return assessmentRowGeometry(assessment, AssessmentRowMeasures::of(assessment), width, compact);
}

AssessmentRowGeometry assessmentRowGeometry(const MetricAssessment &assessment,
                                            const AssessmentRowMeasures &measures,
                                            int width,
                                            bool compact)
{
    return compact ? compactGeometry(assessment, measures, width)
                   : regularGeometry(assessment, measures, width);
}

// Mirrors the horizontal sums of the two geometry functions: at this width the label is left with
// exactly elidedMinimum pixels. A change to a gap or tile there has to be made here too.
int assessmentRowMinimumWidth(const AssessmentRowMeasures &measures, bool compact)
{
    if (compact)
        return 2 * kPadX + kCompactTile + kCompactGap + elidedMinimum() + kCompactGap +
               measures.rating;
    return 2 * kPadX + kTile + kGap + elidedMinimum() + kGap +
           qMax(valueWidth(measures), measures.rating);
}

AssessmentRow::AssessmentRow(const MetricAssessment &assessment, QWidget *parent)
    : QWidget(parent)
    , m_assessment(assessment)
    , m_measures(AssessmentRowMeasures::of(assessment))
{
    setObjectName(QStringLiteral("benchmarkAssessmentRow"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The texts are painted and not held by child labels, so assistive tools learn of them only
    // through the name and description set here.
    setAccessibleName(m_assessment.label + QStringLiteral(": ") + m_assessment.value +
                      QStringLiteral(", ") + benchmarkRatingLabel(m_assessment.rating));
    setAccessibleDescription(m_assessment.reference);
}

void AssessmentRow::setCompact(bool compact)
{
    if (compact == m_compact)
        return;
    m_compact = compact;
    // No widget has a negative width, so -1 forces a new layout at the next use even if the width
    // stays the same.
    m_geometryWidth = -1;
    // The two forms store their heights under different kinds of key, 0 for the regular one and
    // the width for the compact one, so heights must not survive the switch.
    m_heights.clear();
    // Only the compact form wraps a text, so only its height follows the width.
    QSizePolicy policy = sizePolicy();
    policy.setHeightForWidth(compact);
    setSizePolicy(policy);
    // Makes the parent layout ask for the size hints again, which differ between the forms; update
    // alone would only repaint.
    updateGeometry();
    update();
}

// Lays out on demand and keeps the result until the width changes. The reference points at the
// cached member, so a later call after a resize overwrites what it shows.
const AssessmentRowGeometry &AssessmentRow::rowGeometry() const
{
    if (m_geometryWidth != width()) {
        m_geometry = assessmentRowGeometry(m_assessment, m_measures, width(), m_compact);
        m_geometryWidth = width();
    }
    return m_geometry;
}

QStringList AssessmentRow::texts() const
{
    QStringList shown;
    for (const AssessmentRowGeometry::Text &text : rowGeometry().texts)
        shown.append(text.text);
    return shown;
}

QSize AssessmentRow::sizeHint() const
{
    int width = 0;
    if (m_compact) {
        const int line =
            kCompactTile + kCompactGap + m_measures.label + kCompactGap + m_measures.rating;
        // The reference is left out because it wraps in this form. A label of 80 and a rating of
        // 60 make a line of 30 + 10 + 80 + 10 + 60 = 190, so the hint is 214 unless the value is
        // wider than 190.
        width = 2 * kPadX + qMax(line, m_measures.value);
    } else {
        width = 2 * kPadX + kTile + kGap + qMax(m_measures.label, m_measures.reference) + kGap +
                qMax(valueWidth(m_measures), m_measures.rating);
    }
    return {width, heightForWidth(width)};
}

QSize AssessmentRow::minimumSizeHint() const
{
    const int width = assessmentRowMinimumWidth(m_measures, m_compact);
    return {width, heightForWidth(width)};
}

int AssessmentRow::heightForWidth(int width) const
{
    // The regular form is as high at any width: its texts are cut, not wrapped.
    const int key = m_compact ? width : 0;
    const auto known = m_heights.constFind(key);
    if (known != m_heights.cend())
        return *known;
    const int height =
        assessmentRowGeometry(m_assessment, m_measures, m_compact ? width : 400, m_compact)
            .size.height();
    m_heights.insert(key, height);
    return height;
}

void AssessmentRow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_geometryWidth = -1;
}

bool AssessmentRow::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        // An elided text shows its whole text, as an elided label does.
        auto *help = static_cast<QHelpEvent *>(event);
        // The event's position and the text rectangles are both in the widget's coordinates. The
        // rating is never marked as elided, so the last branch below can only mean the value.
        for (const AssessmentRowGeometry::Text &text : rowGeometry().texts) {
            if (!text.elided || !text.rect.contains(help->pos()))
                continue;
            const QString whole = text.role == Role::label       ? m_assessment.label
                                  : text.role == Role::reference ? m_assessment.reference
                                                                 : m_assessment.value;
            // Passing the rectangle makes the tip vanish once the pointer leaves that text.
            QToolTip::showText(help->globalPos(), plainToolTip(whole), this, text.rect);
            return true;
        }
        QToolTip::hideText();
        // An ignored tooltip event goes on to the parent widget, which may then show a tip of its
        // own.
        event->ignore();
        return true;
    }
    return QWidget::event(event);
}

void AssessmentRow::paintEvent(QPaintEvent *)
{
    const AssessmentRowGeometry &g = rowGeometry();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor color = benchmarkRatingColor(m_assessment.rating);
    QColor fill = color;
    fill.setAlphaF(0.05f);
    QColor border = color;
    border.setAlphaF(0.18f);
    // The hairline is filled as a ring: stroking it costs many times more.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath inside;
    inside.addRoundedRect(box, kRadius, kRadius);
    painter.fillPath(inside, fill);
    QPainterPath ring;
    // With the odd-even rule the area inside both outlines stays empty and only the band between
    // them is filled. The outer outline is the widget's full rectangle and the inner one lies a
    // pixel further in, so the band is 1 pixel wide; the radii of 12.5 and 11.5 keep it even
    // around the corners.
    ring.setFillRule(Qt::OddEvenFill);
    ring.addRoundedRect(box.adjusted(-0.5, -0.5, 0.5, 0.5), kRadius + 0.5, kRadius + 0.5);
    ring.addRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), kRadius - 0.5, kRadius - 0.5);
    painter.fillPath(ring, border);

    QPainterPath tile;
    // The radius grows with the tile: 36 * 0.28 = 10.08 in the regular form, 30 * 0.28 = 8.4 in
    // the compact one.
    const qreal r = g.tile.width() * 0.28;
    tile.addRoundedRect(QRectF(g.tile), r, r);
    painter.fillPath(tile, tinted(color.rgba(), 0.14));
    // Centres the icon in the tile, 8 pixels from each edge in the regular form and 6 in the
    // compact one.
    const QRectF glyph(g.tile.x() + (g.tile.width() - g.iconSize) / 2.0,
                       g.tile.y() + (g.tile.height() - g.iconSize) / 2.0,
                       g.iconSize,
                       g.iconSize);
    paintIcon(painter, glyph, m_assessment.icon, color);

    Role current = Role::label;
    bool started = false;
    for (const AssessmentRowGeometry::Text &text : g.texts) {
        // Lines of one role follow each other, so font and pen are set once per role. The started
        // flag is needed because the first text is a label too and would otherwise be drawn with
        // the painter's default font.
        if (!started || text.role != current) {
            started = true;
            current = text.role;
            painter.setFont(assessmentRowFont(text.role));
            painter.setPen(textColor(text.role, m_assessment.rating));
        }
        painter.drawText(text.rect, text.flags, text.text);
    }
}

} // namespace orvex::detail

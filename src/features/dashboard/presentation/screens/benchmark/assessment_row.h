#pragma once

#include "orvex/orvex_app_export.h"

#include "features/dashboard/presentation/screens/benchmark/benchmark_evaluation.h"

#include <QFont>
#include <QHash>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace orvex::detail {

// Where an assessment row puts its tile and texts at a given width: worked out
// from the assessment and the fonts alone, so that it can be checked without
// pixels; the row only draws what it says.
struct ORVEX_APP_EXPORT AssessmentRowGeometry
{
    enum class Role { label, reference, value, rating };

    // One line of text as drawn: the shown text (elided when it does not fit)
    // in `rect` with `flags` (alignment, as for QPainter::drawText).
    struct ORVEX_APP_EXPORT Text
    {
        Role role = Role::label;
        QRect rect;
        QString text;
        int flags = 0;
        bool elided = false; // part of the whole text is not shown

        bool operator==(const Text &) const = default;
    };

    QSize size;
    QRect tile;
    int iconSize = 0;
    QList<Text> texts; // label, reference, value and rating lines, in this order

    // The lines of `role` as shown, and the rect they take together.
    QStringList lines(Role role) const;
    QRect textRect(Role role) const;
    bool isElided(Role role) const;
};

ORVEX_APP_EXPORT QFont assessmentRowFont(AssessmentRowGeometry::Role role);

// The widths of an assessment's texts in their fonts, measured once: laying
// the row out at another width then shapes only the texts it has to cut.
struct ORVEX_APP_EXPORT AssessmentRowMeasures
{
    int label = 0;
    int reference = 0;
    int value = 0;
    int rating = 0; // the rating's box, a pixel wider when its last glyph overhangs

    static AssessmentRowMeasures of(const MetricAssessment &assessment);
};

// The regular form (value and rating at the right, at most 126 wide) or the
// compact one (icon, label and rating on one line, the reference under it on
// up to two lines, the value under that at the right).
ORVEX_APP_EXPORT AssessmentRowGeometry assessmentRowGeometry(const MetricAssessment &assessment,
                                                             int width,
                                                             bool compact);
ORVEX_APP_EXPORT AssessmentRowGeometry assessmentRowGeometry(const MetricAssessment &assessment,
                                                             const AssessmentRowMeasures &measures,
                                                             int width,
                                                             bool compact);

// The narrowest width at which nothing but the label and reference is cut.
ORVEX_APP_EXPORT int assessmentRowMinimumWidth(const AssessmentRowMeasures &measures, bool compact);

// One measure of a store: its icon in the rating's colour, label, reference
// and value. Wide, the value and rating stand at the right; compact (below
// 360), everything stacks under a line of icon, label and rating. One painted
// widget: a card holds several and a page many cards.
class ORVEX_APP_EXPORT AssessmentRow : public QWidget
{
    Q_OBJECT
public:
    explicit AssessmentRow(const MetricAssessment &assessment, QWidget *parent = nullptr);
    const MetricAssessment &assessment() const { return m_assessment; }
    void setCompact(bool compact);
    bool isCompact() const { return m_compact; }

    // What the row shows at its width: the lines of its label, reference,
    // value and rating, in this order in either form.
    QStringList texts() const;
    // The row's layout at its present width and form.
    const AssessmentRowGeometry &rowGeometry() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return m_compact; }
    int heightForWidth(int width) const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    MetricAssessment m_assessment;
    AssessmentRowMeasures m_measures;
    bool m_compact = false;
    mutable AssessmentRowGeometry m_geometry; // for m_geometryWidth and m_compact
    mutable int m_geometryWidth = -1;
    // Heights by width: a layout asks for the same few widths many times.
    mutable QHash<int, int> m_heights;
};

} // namespace orvex::detail

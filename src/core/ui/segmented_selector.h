#pragma once

#include "orvex/orvex_app_export.h"

#include <QAbstractButton>
#include <QList>
#include <QString>
#include <QWidget>

namespace orvex {

// One choice of a segmented selector: a Material icon name (may be empty) and its label.
struct ORVEX_APP_EXPORT SegmentOption
{
    QString iconName;
    QString label;
    bool operator==(const SegmentOption &) const = default;
};

namespace detail {

// One segment: icon and label, filled teal with white content when it is the current one.
class ORVEX_APP_EXPORT Segment : public QAbstractButton
{
    Q_OBJECT
public:
    Segment(const SegmentOption &option, QWidget *parent = nullptr);

    // The width that shows icon and whole label.
    int fullWidth() const;
    // Compact: icon only when there is one (the label moves to the tooltip);
    // a segment without icon keeps its label and elides it.
    void setCompact(bool compact);
    bool isCompact() const { return m_compact; }
    bool showsLabel() const { return !m_compact || m_option.iconName.isEmpty(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    SegmentOption m_option;
    bool m_compact = false;
};

} // namespace detail

// Single choice among a few options shown side by side, as tabs: "Dia" /
// "Mes" / "Ano", "Operacional" / "Curva ABC". The current option is filled
// teal. Left and Right move the choice. When the selector is narrower than
// its options need, segments with an icon drop their label (kept as tooltip)
// and the others elide it.
class ORVEX_APP_EXPORT SegmentedSelector : public QWidget
{
    Q_OBJECT
public:
    explicit SegmentedSelector(const QList<SegmentOption> &options, QWidget *parent = nullptr);

    int count() const { return int(m_segments.size()); }
    int currentIndex() const { return m_current; }
    void setCurrentIndex(int index);
    bool isCompact() const { return m_compact; }
    detail::Segment *segment(int index) const { return m_segments.value(index); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void currentChanged(int index);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    int fullWidth() const;
    void updateCompact();

    QList<detail::Segment *> m_segments;
    int m_current = -1;
    bool m_compact = false;
};

} // namespace orvex

#pragma once

#include "orvex/orvex_app_export.h"

#include "core/ui/section_card.h"
#include "features/dashboard/presentation/screens/benchmark/assessment_row.h"
#include "features/dashboard/presentation/screens/benchmark/benchmark_evaluation.h"

#include <QList>
#include <QWidget>

class QGridLayout;

namespace orvex {

class FlowLayout;

namespace detail {

// The label of a rating on a pale pill of its colour.
class ORVEX_APP_EXPORT RatingBadge : public QWidget
{
    Q_OBJECT
public:
    explicit RatingBadge(BenchmarkRating rating, QWidget *parent = nullptr);
    BenchmarkRating rating() const { return m_rating; }
    QString text() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    BenchmarkRating m_rating;
};

// A small label over its value, on a pale rounded box; a value too long for
// the box is elided and shown whole in its tooltip. Painted: a card has three.
class ORVEX_APP_EXPORT MiniFact : public QWidget
{
    Q_OBJECT
public:
    MiniFact(const QString &label, const QString &value, QWidget *parent = nullptr);
    QString label() const { return m_label; }
    QString value() const { return m_value; }
    // The value as shown at the fact's width.
    QString shownValue() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QRect labelRect() const;
    QRect valueRect() const;

    QString m_label;
    QString m_value;
    // Measured once: layouts ask for the size hints many times.
    int m_labelWidth;
    int m_valueWidth;
    QSize m_minimumSize;
};

class ORVEX_APP_EXPORT StoreBenchmarkCard : public SectionCard
{
    Q_OBJECT
public:
    explicit StoreBenchmarkCard(const StoreBenchmarkResult &result, QWidget *parent = nullptr);

    static constexpr int kCompactBelow = 360;
    static constexpr int kFactWidth = 128;

    RatingBadge *badge() const { return m_badge; }
    const QList<AssessmentRow *> &rows() const { return m_rows; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void applyWidth(int width);

    RatingBadge *m_badge;
    QList<MiniFact *> m_facts;
    QList<AssessmentRow *> m_rows;
    int m_formWidth = -1;
    bool m_widthQueued = false;
};

// The store cards: two columns 14 apart with cards 430 high from a width of
// 1060, otherwise one card under the other.
class ORVEX_APP_EXPORT StoreBenchmarkGrid : public QWidget
{
    Q_OBJECT
public:
    explicit StoreBenchmarkGrid(const QList<StoreBenchmarkResult> &results,
                                QWidget *parent = nullptr);

    static constexpr int kTwoColumnsFrom = 1060;
    static constexpr int kSpacing = 14;
    static constexpr int kCardHeight = 430;

    int columnCount() const { return m_columns; }
    const QList<StoreBenchmarkCard *> &cards() const { return m_cards; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    static int columnsFor(int width) { return width >= kTwoColumnsFrom ? 2 : 1; }
    void arrange(int columns);

    QList<StoreBenchmarkCard *> m_cards;
    QGridLayout *m_grid;
    int m_columns = 0;
};

} // namespace detail
} // namespace orvex

#pragma once

#include "orvex/orvex_app_export.h"

#include "features/dashboard/domain/dashboard_data.h"
#include "features/dashboard/domain/resumo_data.h"
#include "features/dashboard/presentation/screens/financeiro/financeiro_section_card.h"
#include "features/dashboard/presentation/screens/resumo/resumo_formatters.h"

#include <QColor>
#include <QList>
#include <QRect>
#include <QString>
#include <QWidget>

#include <functional>

class QToolButton;

namespace orvex {

class HorizontalBar;

namespace detail {

// Where the tiles of a metric wrap go in a given width: equal columns (4 from
// 980 up, 3 from 640 up, else 2), 10 apart from 640 up, else 8, rows 68 high
// wrapping with the same gap.
struct ORVEX_APP_EXPORT MetricWrapGeometry
{
    int columns = 2;
    int gap = 8;
    int tileWidth = 0;
    int height = 0;
    QList<QRect> tiles;

    bool operator==(const MetricWrapGeometry &) const = default;
};

inline constexpr int kMetricTileHeight = 68;

ORVEX_APP_EXPORT MetricWrapGeometry metricWrapGeometry(int width, int count);

// Lays its tiles out by metricWrapGeometry() of its own width.
class ORVEX_APP_EXPORT MetricWrap : public QWidget
{
    Q_OBJECT
public:
    explicit MetricWrap(const QList<QWidget *> &tiles, QWidget *parent = nullptr);

    const QList<QWidget *> &tiles() const { return m_tiles; }
    int columns() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QList<QWidget *> m_tiles;
};

// A tinted box with a small bold label over a large value.
class ORVEX_APP_EXPORT GoalChip : public QWidget
{
    Q_OBJECT
public:
    GoalChip(const QString &label, const QString &value, const QColor &color, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color;
};

} // namespace detail

// One figure of the summary: the icon in a small tinted square, the label
// (one line, elided) above the value (bold, shrunk to fit, never wrapped).
class ORVEX_APP_EXPORT ResumoMetricTile : public QWidget
{
    Q_OBJECT
public:
    ResumoMetricTile(const QString &label,
                     const QString &value,
                     const QString &iconName,
                     const QColor &accent,
                     QWidget *parent = nullptr);

    QString label() const { return m_label; }
    QString value() const { return m_value; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_label;
    QString m_value;
    QColor m_accent;
};

// The card shape of the summary page, the one of the finance panels: teal
// accent, tinted icon box, title and a trailing row of buttons.
class ORVEX_APP_EXPORT ResumoCard : public FinanceiroSectionCard
{
    Q_OBJECT
public:
    ResumoCard(const QString &title, const QString &iconName, QWidget *parent = nullptr);
};

// The period's movement: nine tiles under the movement title.
class ORVEX_APP_EXPORT ResumoPeriodSalesCard : public ResumoCard
{
    Q_OBJECT
public:
    ResumoPeriodSalesCard(const ResumoSalesPeriod &period,
                          const QString &title,
                          QWidget *parent = nullptr);
    detail::MetricWrap *tiles() const { return m_tiles; }

private:
    detail::MetricWrap *m_tiles;
};

// The first five products of the ranking, name at the left and amount at the right.
class ORVEX_APP_EXPORT ResumoTopProductsPanel : public ResumoCard
{
    Q_OBJECT
public:
    explicit ResumoTopProductsPanel(const QList<RankingItem> &ranking, QWidget *parent = nullptr);

    static constexpr int kShown = 5;
};

// Purchases against sales of the period.
class ORVEX_APP_EXPORT ResumoResultCard : public ResumoCard
{
    Q_OBJECT
public:
    explicit ResumoResultCard(const ResumoSalesPeriod &period, QWidget *parent = nullptr);
};

// The points that need attention; hidden when there is none.
class ORVEX_APP_EXPORT ResumoAttentionPanel : public ResumoCard
{
    Q_OBJECT
public:
    explicit ResumoAttentionPanel(const QList<ResumoAlert> &alerts, QWidget *parent = nullptr);
    bool isEmpty() const { return m_empty; }

private:
    bool m_empty;
};

// Realized against goal: a bar, the share of the goal, a caption and two chips.
class ORVEX_APP_EXPORT ResumoGoalSummary : public QWidget
{
    Q_OBJECT
public:
    ResumoGoalSummary(double realized,
                      double goal,
                      const QString &caption,
                      QWidget *parent = nullptr);
    HorizontalBar *bar() const { return m_bar; }

private:
    HorizontalBar *m_bar;
};

// The calendar month of the period's end: sales so far, goal, days left, the
// goal summary and where the month is heading; the pencil opens the goals.
class ORVEX_APP_EXPORT ResumoMonthSalesCard : public ResumoCard
{
    Q_OBJECT
public:
    ResumoMonthSalesCard(const ResumoSalesMonth &month,
                         const ResumoGoalPacing &pacing,
                         std::function<void()> editGoals,
                         QWidget *parent = nullptr);
    QToolButton *editButton() const { return m_edit; }

private:
    QToolButton *m_edit;
};

} // namespace orvex

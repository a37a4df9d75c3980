#pragma once

#include "orvex/orvex_app_export.h"

#include "features/dashboard/domain/dashboard_data.h"
#include "features/dashboard/presentation/screens/benchmark/abc_curve_groups.h"

#include <QList>
#include <QScrollArea>
#include <QSet>
#include <QWidget>

#include <memory>

class QPushButton;
class QVBoxLayout;

namespace orvex {

class StatusBanner;

namespace detail {

class AbcProductTable;

struct ORVEX_APP_EXPORT AbcSummaryCell
{
    QString label;
    QString value;
    int width = 0;
};

// The figures of one class in a small framed table: a strip in the class
// colour ("Classe B - 75%") over a row of headers and a row of values.
class ORVEX_APP_EXPORT AbcSummaryTable : public QWidget
{
    Q_OBJECT
public:
    explicit AbcSummaryTable(const AbcCurveGroup &group, QWidget *parent = nullptr);

    static constexpr int kStripHeight = 24;
    static constexpr int kHeaderHeight = 24;
    static constexpr int kValueHeight = 30;

    QString title() const { return m_title; }
    const QList<AbcSummaryCell> &cells() const { return m_cells; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color;
    QString m_title;
    QList<AbcSummaryCell> m_cells;
};

// One class: a surface edged in the class colour whose header is the summary
// table; opening it shows the product table, built the first time and kept
// while closed.
class ORVEX_APP_EXPORT AbcCurveSection : public QWidget
{
    Q_OBJECT
public:
    AbcCurveSection(const AbcCurveGroup &group, bool first, bool last, QWidget *parent = nullptr);

    QString level() const { return m_group.level; }
    bool isExpanded() const { return m_expanded; }
    void setExpanded(bool expanded);
    AbcSummaryTable *summaryTable() const { return m_summary; }
    AbcProductTable *productTable() const { return m_table; }
    QWidget *header() const { return m_header; }

signals:
    void expandedChanged(bool expanded);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    AbcCurveGroup m_group;
    bool m_first;
    bool m_last;
    bool m_expanded = false;
    QWidget *m_header;
    QWidget *m_chevron;
    AbcSummaryTable *m_summary;
    AbcProductTable *m_table = nullptr;
    QVBoxLayout *m_column;
};

// Lets wide content scroll sideways with an always visible bar; as tall as
// its content.
class ORVEX_APP_EXPORT HorizontalScrollFrame : public QScrollArea
{
    Q_OBJECT
public:
    explicit HorizontalScrollFrame(QWidget *content, QWidget *parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// The sections one under the other in a box 520 wide while all are closed
// and 980 wide while any is open.
class ORVEX_APP_EXPORT AbcCurveClassGrid : public HorizontalScrollFrame
{
    Q_OBJECT
public:
    AbcCurveClassGrid(const QList<AbcCurveGroup> &groups,
                      const QSet<int> &openPositions = {},
                      QWidget *parent = nullptr);

    static constexpr int kClosedWidth = 520;
    static constexpr int kOpenWidth = 980;

    const QList<AbcCurveSection *> &sections() const { return m_sections; }
    QSet<int> openPositions() const { return m_open; }
    int boxWidth() const;

private:
    void updateBox();

    QWidget *m_box;
    QList<AbcCurveSection *> m_sections;
    QSet<int> m_open;
};

// The "Curva ABC" tab: the "Negativos" filter and the classes of the period's
// products under the catalog's settings.
class ORVEX_APP_EXPORT AbcCurveTab : public QWidget
{
    Q_OBJECT
public:
    // The entries point into the summary's products: the tab keeps it.
    AbcCurveTab(std::shared_ptr<const DashboardData> data,
                const AbcCurveSettings &settings,
                bool negativesOnly,
                QWidget *parent = nullptr);

    QPushButton *negativesChip() const { return m_chip; }
    AbcCurveClassGrid *grid() const { return m_grid; }
    StatusBanner *banner() const { return m_banner; }

signals:
    void negativesOnlyChanged(bool negativesOnly);

private:
    void rebuild();

    std::shared_ptr<const DashboardData> m_data;
    AbcCurveSettings m_settings;
    bool m_negativesOnly;
    QPushButton *m_chip;
    QVBoxLayout *m_column;
    QWidget *m_content = nullptr;
    AbcCurveClassGrid *m_grid = nullptr;
    StatusBanner *m_banner = nullptr;
};

} // namespace detail
} // namespace orvex

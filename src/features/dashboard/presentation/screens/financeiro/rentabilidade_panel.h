#pragma once

#include "orvex/orvex_app_export.h"

#include "features/dashboard/domain/rentabilidade_data.h"
#include "features/dashboard/presentation/screens/financeiro/financeiro_section_card.h"

#include <QColor>
#include <QWidget>

class QBoxLayout;
class QLabel;

namespace orvex {

class HorizontalBar;

namespace detail {

// Green for a profit at or above zero, red below.
ORVEX_APP_EXPORT QColor profitColor(double profit);

// The margin donut: a grey ring and the margin's arc from the top, clockwise.
class ORVEX_APP_EXPORT MarginDonut : public QWidget
{
    Q_OBJECT
public:
    MarginDonut(double value, bool darkTheme, QWidget *parent = nullptr);
    double value() const { return m_value; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_value;
    bool m_dark;
};

// The donut with the margin in its centre and the gross profit under it.
class ORVEX_APP_EXPORT MarginSummary : public QWidget
{
    Q_OBJECT
public:
    explicit MarginSummary(const RentabilidadeData &data, QWidget *parent = nullptr);
};

// A muted label taking the free width and the value in bold at the right.
class ORVEX_APP_EXPORT MetricRow : public QWidget
{
    Q_OBJECT
public:
    MetricRow(const QString &label,
              const QString &value,
              const QColor &valueColor = {},
              QWidget *parent = nullptr);
};

// A share of the sales: a rounded bar and the percent beside it.
class ORVEX_APP_EXPORT SalesShareBar : public QWidget
{
    Q_OBJECT
public:
    SalesShareBar(double percent, const QColor &color, int thickness, QWidget *parent = nullptr);
    HorizontalBar *bar() const { return m_bar; }
    QLabel *percentLabel() const { return m_percent; }

private:
    HorizontalBar *m_bar;
    QLabel *m_percent;
};

// One product of a section: rank, name, figures, share of the section and profit.
class ORVEX_APP_EXPORT ProductRow : public QWidget
{
    Q_OBJECT
public:
    ProductRow(int rank,
               const RentabilidadeProdutoData &product,
               double sectionSales,
               QWidget *parent = nullptr);
};

// The body of the panel: the margin summary beside the metric summary from
// 760 wide up, above it below that.
class ORVEX_APP_EXPORT RentabilidadeSummary : public QWidget
{
    Q_OBJECT
public:
    explicit RentabilidadeSummary(const RentabilidadeData &data, QWidget *parent = nullptr);
    bool isSideBySide() const;

    static constexpr int kWideFrom = 760;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void arrange(int width);

    QBoxLayout *m_layout;
    QWidget *m_margin;
};

// A section (department) that opens into its cost, profit and ranked products.
ORVEX_APP_EXPORT QWidget *
sectionTile(const RentabilidadeSecaoData &section, double totalSales, QWidget *parent);

} // namespace detail

// "Rentabilidade Bruta": sales, last cost, gross profit and margin of the
// period with a donut of the margin, then every store section with its share
// of the sales, expandable into its products.
class ORVEX_APP_EXPORT RentabilidadePanel : public FinanceiroSectionCard
{
    Q_OBJECT
public:
    explicit RentabilidadePanel(const RentabilidadeData &data, QWidget *parent = nullptr);

    static const QString kNoData;
    static const QString kNoSections;
    static const QString kNoProducts;
};

} // namespace orvex

#pragma once

#include "orvex/orvex_app_export.h"

#include "features/dashboard/domain/comparative_sales_data.h"

#include <QDate>
#include <QWidget>

class QLabel;

namespace orvex {

namespace detail {

class PairRow;

// One comparison: label, value and the variation with its caption, tinted
// green when the variation is 0 or more and red below.
class ORVEX_APP_EXPORT ComparisonTile : public QWidget
{
    Q_OBJECT
public:
    ComparisonTile(const QString &label,
                   double value,
                   double variation,
                   const QString &caption,
                   QWidget *parent = nullptr);

    bool isPositive() const { return m_positive; }
    QString valueText() const;
    QString variationText() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_positive;
    QLabel *m_value;
    QLabel *m_variation;
};

} // namespace detail

// "Comparativo de Vendas": the daily average against the daily goal and
// against the same dates one year earlier.
class ORVEX_APP_EXPORT VendasComparisonCards : public QWidget
{
    Q_OBJECT
public:
    VendasComparisonCards(const ComparativeSalesData &data,
                          QDate startDate,
                          QDate endDate,
                          QWidget *parent = nullptr);

    detail::ComparisonTile *goalTile() const { return m_goalTile; }
    detail::ComparisonTile *previousYearTile() const { return m_previousYearTile; }
    detail::PairRow *tiles() const { return m_row; }

private:
    detail::ComparisonTile *m_goalTile;
    detail::ComparisonTile *m_previousYearTile;
    detail::PairRow *m_row;
};

} // namespace orvex

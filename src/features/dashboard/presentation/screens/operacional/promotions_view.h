#pragma once

#include "orvex/orvex_app_export.h"

#include "core/ui/expandable_tile.h"
#include "features/dashboard/domain/price_data.h"

#include <QWidget>

#include <functional>

class QAbstractButton;
class QLabel;
class QVBoxLayout;

namespace orvex::detail {

// A label and its value: side by side from 520 wide (the label's column 0.42
// of the width, at most 150; a value of up to 28 characters aligned right),
// the label above the value when narrower.
class ORVEX_APP_EXPORT InfoRow : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kSideBySideFrom = 520;

    InfoRow(const QString &label, const QString &value, QWidget *parent = nullptr);
    QString label() const;
    QString value() const;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QRect labelRect(int width) const;
    QRect valueRect(int width) const;

    QLabel *m_label;
    QLabel *m_value;
};

// One product of a promotion: name, code, standard and promotional price,
// the variation and a requested price not yet confirmed, and its edit button.
class ORVEX_APP_EXPORT PromotionProductTile : public QWidget
{
    Q_OBJECT
public:
    PromotionProductTile(const PromotionProduct &product, bool editable, QWidget *parent = nullptr);
    QAbstractButton *editButton() const { return m_edit; }
    // The texts of the prices line, in order.
    QStringList priceTexts() const;

signals:
    void editRequested();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QAbstractButton *m_edit;
    QList<QLabel *> m_prices;
};

// A promotion: offer icon, description, store and product count, and the
// on/off switch; opened, its type, period and origin and its first 80
// products. Built when first opened.
class ORVEX_APP_EXPORT PromotionTile : public ExpandableTile
{
    Q_OBJECT
public:
    static constexpr int kMaxProducts = 80;

    PromotionTile(PricePromotion promotion, QWidget *parent = nullptr);

    const PricePromotion &promotion() const { return m_promotion; }
    QAbstractButton *statusSwitch() const { return m_switch; }

signals:
    // The state the user switched to; the switch keeps showing the data's.
    void statusChangeRequested(bool active);
    void productEditRequested(const PromotionProduct &product);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    static QWidget *buildHeader(const PricePromotion &promotion);
    QWidget *buildBody();

    PricePromotion m_promotion;
    QAbstractButton *m_switch = nullptr;
};

} // namespace orvex::detail

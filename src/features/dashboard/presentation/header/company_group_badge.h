#pragma once

#include "orvex/orvex_app_export.h"

#include <QString>
#include <QWidget>

namespace orvex {

// The open company group beside the brand: a business icon and the group's
// name on one line, cut with an ellipsis when the header is narrow. The
// tooltip holds the whole name and the tenant.
class ORVEX_APP_EXPORT CompanyGroupBadge : public QWidget
{
    Q_OBJECT
public:
    explicit CompanyGroupBadge(QWidget *parent = nullptr);

    void setGroup(const QString &name, const QString &tenant);
    QString name() const { return m_name; }
    QString tenant() const { return m_tenant; }
    // The name as drawn at the current width.
    QString shownText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRect textRect() const;

    QString m_name;
    QString m_tenant;
};

} // namespace orvex

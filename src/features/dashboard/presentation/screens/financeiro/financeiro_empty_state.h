#pragma once

#include "orvex/orvex_app_export.h"

#include <QString>
#include <QWidget>

class QLabel;

namespace orvex {

// "Nothing in this period" inside a finance or profitability panel: a tinted
// rounded box with the icon in a 46 x 46 square, the message in bold and a
// fixed hint under it.
class ORVEX_APP_EXPORT FinanceiroEmptyState : public QWidget
{
    Q_OBJECT
public:
    FinanceiroEmptyState(const QString &message,
                         const QString &iconName,
                         QWidget *parent = nullptr);

    QString message() const;
    QString iconName() const { return m_iconName; }

    static QString hint();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_iconName;
    QLabel *m_message;
};

} // namespace orvex

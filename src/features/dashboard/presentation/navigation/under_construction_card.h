#pragma once

#include "orvex/orvex_app_export.h"

#include <QString>
#include <QWidget>

namespace orvex {

// Stands in for a dashboard page that is not built yet: the page title and
// "Em construção", with no figures.
class ORVEX_APP_EXPORT UnderConstructionCard : public QWidget
{
    Q_OBJECT
public:
    explicit UnderConstructionCard(const QString &pageTitle, QWidget *parent = nullptr);

    QString pageTitle() const { return m_pageTitle; }

private:
    QString m_pageTitle;
};

} // namespace orvex

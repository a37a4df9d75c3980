#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

namespace orvex {

// What an exported page says about itself above the page.
struct PagePdfStamp
{
    QString pageTitle;
    QString companyGroup;
    QString stores;
    QString period;
    QDateTime exportedAt;

    QStringList lines() const;
};

// Writes `page` whole (every section, not only the part scrolled into view)
// onto A4 sheets, scaled to the sheet's width and continued on as many sheets
// as it needs, the stamp above it. Written whole or not at all: the result is
// the message for the user when `path` cannot be written.
std::optional<QString> writePagePdf(QWidget *page, const PagePdfStamp &stamp, const QString &path);

} // namespace orvex

#pragma once

#include "orvex/orvex_app_export.h"

#include "core/ui/section_card.h"

#include <QString>

class QHBoxLayout;
class QVBoxLayout;

namespace orvex {

// The card of the finance and profitability panels: a section card with a
// teal-tinted 42 x 42 icon box, the title in bold, a trailing row at the right
// of the title (page counter, info button) and the body below.
class ORVEX_APP_EXPORT FinanceiroSectionCard : public SectionCard
{
    Q_OBJECT
public:
    FinanceiroSectionCard(const QString &title, const QString &iconName, QWidget *parent = nullptr);

    // Appends a widget to the trailing row, after the ones added before.
    void addTrailing(QWidget *widget);
    QHBoxLayout *trailingLayout() const { return m_trailingRow; }
    // The panel's content goes here, under the header.
    QVBoxLayout *bodyLayout() const { return contentLayout(); }

private:
    QHBoxLayout *m_trailingRow;
};

} // namespace orvex

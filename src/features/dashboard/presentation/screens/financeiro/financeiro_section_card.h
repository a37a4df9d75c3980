#pragma once

#include "core/ui/card.h"

#include <QString>

class QHBoxLayout;
class QLabel;
class QVBoxLayout;

namespace orvex {

// The card of the finance and profitability panels: a teal-tinted 42 x 42
// icon box, the title in bold over at most two lines, a trailing row at the
// right of the title (page counter, info button) and the body below.
class FinanceiroSectionCard : public Card
{
    Q_OBJECT
public:
    FinanceiroSectionCard(const QString &title, const QString &iconName, QWidget *parent = nullptr);

    QString title() const;
    QString iconName() const { return m_iconName; }

    // Appends a widget to the trailing row, after the ones added before.
    void addTrailing(QWidget *widget);
    QHBoxLayout *trailingLayout() const { return m_trailing; }
    // The panel's content goes here, under the header.
    QVBoxLayout *bodyLayout() const { return m_body; }

private:
    QString m_iconName;
    QLabel *m_title;
    QHBoxLayout *m_trailing;
    QVBoxLayout *m_body;
};

} // namespace orvex

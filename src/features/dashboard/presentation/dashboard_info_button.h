#pragma once

#include <QToolButton>

namespace orvex {

// Round "i" button beside a card title; opens a small dialog that explains
// the card, closed with "Entendi".
class DashboardInfoButton : public QToolButton
{
    Q_OBJECT
public:
    DashboardInfoButton(QString title, QString explanation, QWidget *parent = nullptr);

    QString title() const { return m_title; }
    QString explanation() const { return m_explanation; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void showExplanation();

    QString m_title;
    QString m_explanation;
};

} // namespace orvex

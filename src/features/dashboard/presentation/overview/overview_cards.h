#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

// The cards the overview page stacks.
namespace orvex {

class FitTextLabel;

// Total sales on a teal gradient, with a rising-trend tile at the right.
class OverviewSalesCard : public QWidget
{
    Q_OBJECT
public:
    explicit OverviewSalesCard(const QString &valueText, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// One figure beside its icon tile: small label above a large value in the
// metric's colour that shrinks to fit.
class OverviewInlineMetric : public QWidget
{
    Q_OBJECT
public:
    OverviewInlineMetric(const QString &label,
                         const QString &iconName,
                         const QColor &color,
                         const QString &valueText,
                         QWidget *parent = nullptr);
};

// A square rounded tile holding an icon, tinted with its colour.
class OverviewIconTile : public QWidget
{
    Q_OBJECT
public:
    OverviewIconTile(const QString &iconName,
                     const QColor &iconColor,
                     const QColor &fill,
                     int size,
                     int iconSize,
                     QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_iconName;
    QColor m_iconColor;
    QColor m_fill;
    int m_iconSize;
};

// A label style: the application style sheet sets every widget's font size,
// so text sizes are given as style sheets too.
QString textStyle(int pixelSize, int weight, const QColor &color = {});

// The head of a distribution card: icon tile, bold title, one-line subtitle.
QWidget *overviewCardHead(const QString &title,
                          const QString &subtitle,
                          const QString &iconName,
                          QWidget *parent);

} // namespace orvex

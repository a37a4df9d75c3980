#pragma once

#include "orvex/orvex_app_export.h"

#include <QDateTime>
#include <QString>
#include <QWidget>

class QLabel;

namespace orvex {

// "Dados de 03/01 14:32": when the figures on screen were loaded, as the stamp
// shows it (day, month and time of the local clock).
ORVEX_APP_EXPORT QString staleDataStampText(const QDateTime &loadedAt);

// The warning-toned stamp over figures that a reload could not renew: a clock
// icon and staleDataStampText().
class ORVEX_APP_EXPORT StaleDataStamp : public QWidget
{
    Q_OBJECT
public:
    explicit StaleDataStamp(const QDateTime &loadedAt, QWidget *parent = nullptr);

    QString text() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_text;
};

// Dims the widget it covers by laying the page colour thinly over it; clicks,
// wheel turns and hovering go through to the figures underneath. Follows the
// covered widget's size and goes with it.
class ORVEX_APP_EXPORT StaleDataVeil : public QWidget
{
    Q_OBJECT
public:
    // The page colour's opacity over the figures.
    static constexpr double kOpacity = 0.4;

    explicit StaleDataVeil(QWidget *covered);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};

} // namespace orvex

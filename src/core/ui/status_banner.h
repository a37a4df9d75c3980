#pragma once

#include "orvex/orvex_app_export.h"

#include <QColor>
#include <QString>
#include <QWidget>

class QAbstractButton;
class QLabel;

namespace orvex {

enum class StatusTone { info, success, warning, error };

ORVEX_APP_EXPORT QColor toneColor(StatusTone tone);
ORVEX_APP_EXPORT QString toneIconName(StatusTone tone);

// A full-width message box tinted with its tone: icon, wrapping message and
// an optional action button at the end.
class ORVEX_APP_EXPORT StatusBanner : public QWidget
{
    Q_OBJECT
public:
    StatusBanner(const QString &message,
                 StatusTone tone,
                 QAbstractButton *action = nullptr,
                 QWidget *parent = nullptr);

    void setMessage(const QString &message);
    QString message() const;
    StatusTone tone() const { return m_tone; }
    QAbstractButton *action() const { return m_action; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    StatusTone m_tone;
    QLabel *m_message;
    QAbstractButton *m_action;
};

} // namespace orvex

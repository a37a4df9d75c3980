#pragma once

#include "orvex/orvex_app_export.h"

#include <QString>
#include <QWidget>

class QLabel;

namespace orvex {

// "Nothing to show" in place of a chart or a list: a large grey icon above a
// centred grey message, centred in a box of fixed height.
class ORVEX_APP_EXPORT EmptyState : public QWidget
{
    Q_OBJECT
public:
    EmptyState(const QString &message,
               const QString &iconName,
               int height,
               QWidget *parent = nullptr);

    QString message() const;
    QString iconName() const { return m_iconName; }

private:
    QString m_iconName;
    QLabel *m_message;
};

} // namespace orvex

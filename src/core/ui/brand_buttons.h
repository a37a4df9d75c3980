#pragma once

#include "orvex/orvex_app_export.h"

#include <QAbstractButton>
#include <QString>

class QTimer;

namespace orvex {

// The main buttons of the sign-in screens. Both paint themselves: icon and
// label centred, the label cut with an ellipsis when too long; while busy a
// small spinner takes the icon's place and the label changes.
class ORVEX_APP_EXPORT BrandButton : public QAbstractButton
{
    Q_OBJECT
public:
    void setIconName(const QString &name);
    void setBusy(bool busy, const QString &busyLabel = {});
    bool isBusy() const { return m_busy; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    BrandButton(const QString &iconName, const QString &label, QWidget *parent);
    void paintContent(QPainter &painter, const QColor &color);
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    // The spinner turns only while busy and on screen.
    void updateSpin();

    QString m_iconName;
    QString m_label;
    QString m_busyLabel;
    bool m_busy = false;
    int m_angle = 0;
    QTimer *m_spin;
};

// Teal left-to-right gradient with a white bold label; grey when disabled.
class ORVEX_APP_EXPORT GradientButton : public BrandButton
{
    Q_OBJECT
public:
    GradientButton(const QString &iconName, const QString &label, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// Outlined secondary button; teal when enabled, slate when disabled.
class ORVEX_APP_EXPORT OutlineButton : public BrandButton
{
    Q_OBJECT
public:
    OutlineButton(const QString &iconName, const QString &label, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// A spinning arc: the small progress indicator of busy states.
ORVEX_APP_EXPORT void paintSpinner(
    QPainter &painter, const QRectF &rect, int angle, const QColor &color, qreal width = 2.5);

} // namespace orvex

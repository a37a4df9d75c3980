#pragma once

#include "orvex/orvex_app_export.h"

#include <QPointer>
#include <QWidget>

class QVBoxLayout;

namespace orvex {

// The page frame of the signed-in screens: a diagonal gradient, under a light
// theme an optional backdrop drawing, then the body and an optional bottom bar.
class ORVEX_APP_EXPORT GradientScaffold : public QWidget
{
    Q_OBJECT
public:
    GradientScaffold(QWidget *body,
                     QWidget *bottomNavigation = nullptr,
                     bool darkTheme = false,
                     QWidget *parent = nullptr);

    // A drawing that fills the page behind the body; shown only under a light theme.
    void setBackdrop(QWidget *backdrop);
    QWidget *backdrop() const { return m_backdrop; }
    bool isDarkTheme() const { return m_dark; }
    QPair<QColor, QColor> gradientColors() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool m_dark;
    QPointer<QWidget> m_backdrop;
};

} // namespace orvex

#pragma once

#include "orvex/orvex_app_export.h"

#include <QWidget>

class QBoxLayout;

namespace orvex::detail {

// Two or more widgets side by side from a breakpoint width up, stacked below it;
// the widget decides from its own width.
class ORVEX_APP_EXPORT PairRow : public QWidget
{
    Q_OBJECT
public:
    PairRow(int breakpoint, int spacing, QWidget *parent = nullptr);

    void addWidget(QWidget *widget);
    bool isSideBySide() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    int m_breakpoint;
    QBoxLayout *m_layout;
};

} // namespace orvex::detail

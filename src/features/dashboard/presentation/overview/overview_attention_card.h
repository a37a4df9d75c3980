#pragma once

#include "orvex/orvex_app_export.h"

#include "features/dashboard/domain/attention_list.h"

#include <QAbstractButton>
#include <QList>
#include <QWidget>

#include <functional>

namespace orvex {

// One line of "Atenção hoje": the tone's icon, the sentence and, under it,
// the page it opens; the whole line is the button.
class ORVEX_APP_EXPORT OverviewAttentionLine : public QAbstractButton
{
    Q_OBJECT
public:
    explicit OverviewAttentionLine(const AttentionLine &line, QWidget *parent = nullptr);

    const AttentionLine &line() const { return m_line; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    AttentionLine m_line;
    bool m_hovered = false;
};

// The top of the overview: what needs attention today, each line opening its
// page through `open`; "Tudo em ordem" in the success tone when nothing does.
class ORVEX_APP_EXPORT OverviewAttentionCard : public QWidget
{
    Q_OBJECT
public:
    OverviewAttentionCard(const QList<AttentionLine> &lines,
                          const std::function<void(const AttentionLine &)> &open,
                          QWidget *parent = nullptr);

    QList<OverviewAttentionLine *> lineButtons() const { return m_buttons; }

private:
    QList<OverviewAttentionLine *> m_buttons;
};

} // namespace orvex

#pragma once

#include "orvex/orvex_app_export.h"

#include "core/ui/section_card.h"

#include <QWidget>

namespace orvex {

namespace detail {

// A count in plain digits in a small rounded teal pill.
class ORVEX_APP_EXPORT CountBadge : public QWidget
{
    Q_OBJECT
public:
    explicit CountBadge(qsizetype count, QWidget *parent = nullptr);
    qsizetype count() const { return m_count; }
    QString text() const { return QString::number(m_count); }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qsizetype m_count;
};

} // namespace detail

// The prices page's cards: the icon in a 40 by 40 rounded teal tile, the
// title, a one-line subtitle cut with an ellipsis, a badge at the right end
// and the content below.
class ORVEX_APP_EXPORT OperacionalSectionCard : public SectionCard
{
    Q_OBJECT
public:
    OperacionalSectionCard(const QString &title,
                           const QString &subtitle,
                           const QString &iconName,
                           QWidget *badge = nullptr,
                           QWidget *parent = nullptr);

    QWidget *badge() const { return trailing(); }
    // Where the content goes, under the header.
    QVBoxLayout *bodyLayout() const { return contentLayout(); }
};

// The icon (42) above the centred message in grey, centred in a box of the
// given height.
ORVEX_APP_EXPORT QWidget *makeOperacionalEmptyState(const QString &message,
                                                    const QString &iconName,
                                                    int height = 180,
                                                    QWidget *parent = nullptr);

} // namespace orvex

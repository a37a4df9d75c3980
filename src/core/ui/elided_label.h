#pragma once

#include "orvex/orvex_app_export.h"

#include <QFont>
#include <QLabel>
#include <QString>

namespace orvex {

// `text` as one line `width` wide in `font`: whole when its `advance` (its
// measured width, which callers keep) fits, otherwise cut with an ellipsis.
// Measuring is the costly part, so a text that fits is not measured again.
ORVEX_APP_EXPORT QString elidedToFit(const QString &text,
                                     int advance,
                                     const QFont &font,
                                     int width);

// A one-line label that cuts a long text with an ellipsis and then shows the
// whole text as its tooltip. text() is always the whole text.
class ORVEX_APP_EXPORT ElidedLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ElidedLabel(const QString &text = {}, QWidget *parent = nullptr);

    bool isElided() const;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void updateToolTip();
    // The advance of text() in font(), measured again only when either changed:
    // every paint asks for it.
    int textWidth() const;

    mutable QString m_measuredText;
    mutable QFont m_measuredFont;
    mutable int m_textWidth = -1;
};

} // namespace orvex

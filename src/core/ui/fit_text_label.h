#pragma once

#include "orvex/orvex_app_export.h"

#include <QLabel>

namespace orvex {

// A one-line label whose text shrinks to fit its width instead of being cut:
// big figures keep every digit on a narrow window. setFitFont() gives the
// largest size (kept apart from style sheets, which would override a
// widget font); text() is the whole text.
class ORVEX_APP_EXPORT FitTextLabel : public QLabel
{
    Q_OBJECT
public:
    explicit FitTextLabel(const QString &text = {}, QWidget *parent = nullptr);

    void setFitFont(const QFont &font);
    QFont fitFont() const { return m_font; }
    void setTextColor(const QColor &color);
    // The pixel size the text is drawn at for the current width.
    int fittedPixelSize() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont m_font;
    QColor m_color;
};

} // namespace orvex

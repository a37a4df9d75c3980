#pragma once

#include "core/theme/app_theme.h"

#include <QPalette>
#include <QVBoxLayout>
#include <QWidget>

namespace orvex::test {

// A page as the shell shows it: on the page colour, with the content
// column's padding, the page on top and the rest left empty.
class PageFrame : public QWidget
{
public:
    explicit PageFrame(QWidget *page, QMargins padding = QMargins(20, 8, 20, 24))
    {
        setAutoFillBackground(true);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, QColor::fromRgba(brand::page));
        setPalette(pal);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(padding);
        column->addWidget(page);
        column->addStretch(1);
    }

    // As tall as the page needs at `width`, for a screenshot of all of it.
    void fitHeight(int width)
    {
        const int forWidth = heightForWidth(width);
        resize(width, forWidth > 0 ? forWidth : sizeHint().height());
    }
};

} // namespace orvex::test

#pragma once

#include "orvex/orvex_app_export.h"

#include "core/ui/icon_button.h"
#include "core/ui/page_dots.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

#include <functional>

namespace orvex {

namespace detail {

// Where the two pages of a slide stand: the page left sits at `leavingX`, the
// page arriving at `arrivingX`, for a move from `from` to `to` that has run
// `progress` (0..1, after easing) of its way across a viewport `width` wide.
struct ORVEX_APP_EXPORT PagerSlide
{
    int leavingX = 0;
    int arrivingX = 0;
    bool operator==(const PagerSlide &) const = default;
};
ORVEX_APP_EXPORT PagerSlide pagerSlide(int width, int from, int to, qreal progress);

// What a slide shows: pictures of the two pages, taken when it starts, at
// the places pagerSlide gives. Moving pictures costs a copy per frame where
// moving the pages would paint every widget of both again.
class ORVEX_APP_EXPORT PagerSlideLayer : public QWidget
{
    Q_OBJECT
public:
    explicit PagerSlideLayer(QWidget *parent);
    void start(const QPixmap &leaving, const QPixmap &arriving);
    void place(const PagerSlide &slide);
    void finish();
    PagerSlide placement() const { return m_slide; }
    QSize arrivingSize() const { return m_arriving.deviceIndependentSize().toSize(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_leaving;
    QPixmap m_arriving;
    PagerSlide m_slide;
};

} // namespace detail

// Pages side by side, one shown at a time: store after store in a carousel or
// a chart panel. Pages are built by the factory the first time they are
// shown and kept; a move slides the current page out and the next one in
// (220 ms, ease-out) without building anything while it runs: pictures of
// the two pages slide, and the arriving page shows once it has landed. The pages on
// either side of the shown one are built, hidden, in turns of the event loop
// while nothing moves, so that a move has nothing left to build, and their
// pictures taken, so that it has nothing left to paint either. Chevron
// buttons over the edges, Left and Right keys and the dots under the pages
// move through them; an optional counter reads "2/5". With a single page
// there are no buttons, no dots and no counter.
class ORVEX_APP_EXPORT Pager : public QWidget
{
    Q_OBJECT
public:
    using PageFactory = std::function<QWidget *(int index)>;

    explicit Pager(QWidget *parent = nullptr);

    // Replaces the pages. The current index is kept when the new count still
    // has it and returns to 0 otherwise.
    void setPages(int count, PageFactory factory);
    int count() const { return int(m_pages.size()); }
    // The parent pages end up in: a factory that builds its page there spares
    // the page a move, which would style every widget of it again.
    QWidget *pageParent() const { return m_viewport; }
    int currentIndex() const { return m_current; }
    void setCurrentIndex(int index, bool animated = true);
    void next() { setCurrentIndex(m_current + 1); }
    void previous() { setCurrentIndex(m_current - 1); }

    bool isPageBuilt(int index) const { return page(index) != nullptr; }
    QWidget *page(int index) const { return m_pages.value(index); }
    bool isAnimating() const { return m_slide.state() == QAbstractAnimation::Running; }
    // Where the pictures of the sliding pages stand while a move runs.
    detail::PagerSlide slidePlacement() const { return m_layer->placement(); }

    // The height of the page area; pages fill it. 0 lets the pages decide.
    void setPageHeight(int height);
    void setSlideDuration(int ms);
    // A disabled page button stays visible in its disabled look, or hides.
    void setHidesDisabledButtons(bool hide);
    void setButtonToolTips(const QString &previous, const QString &next);
    void setButtonSize(int size);

    PageDots *dots() const { return m_dots; }
    void setDotStyle(const PageDotsStyle &style) { m_dots->setDotStyle(style); }

    // "current/count" under the pages at the right, or wherever the caller
    // puts counterLabel() (a card header, for instance).
    void setCounterVisible(bool visible);
    void setCounterFormat(const QString &format); // %1 current from 1, %2 count
    QLabel *counterLabel() const { return m_counter; }

    QAbstractButton *previousButton() const { return m_previous; }
    QAbstractButton *nextButton() const { return m_next; }

signals:
    void currentIndexChanged(int index);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *ensurePage(int index);
    QPixmap pictureOf(int index);
    void queueNeighbours();
    void buildNeighbour();
    void placePages();
    void placeButtons();
    void updateChrome();
    void finishSlide();

    PageFactory m_factory;
    QList<QPointer<QWidget>> m_pages;
    // Pictures of hidden pages at the viewport's size, taken while nothing
    // moves, so that a slide starts without painting the page it brings in.
    // A page that is shown has none: it may change under the user's hand.
    QList<QPixmap> m_pictures;
    int m_current = 0;
    int m_leaving = -1; // the page sliding out while a move runs
    bool m_hidesDisabledButtons = false;
    bool m_counterVisible = false;
    QString m_counterFormat = QStringLiteral("%1/%2");
    QWidget *m_viewport;
    detail::PagerSlideLayer *m_layer;
    IconButton *m_previous;
    IconButton *m_next;
    PageDots *m_dots;
    QPointer<QLabel> m_counter;
    QVariantAnimation m_slide;
    bool m_neighbourQueued = false;
};

} // namespace orvex

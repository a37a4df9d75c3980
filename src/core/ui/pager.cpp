/*
 * Shows one page out of several and slides between them by moving two pixmaps while the real pages
 * stay hidden. A move goes through setCurrentIndex, which lands a running slide, builds the target
 * if needed, hands two pictures to the slide layer and starts the animation; its ticks call
 * placePages and its end calls finishSlide. Between moves, queueNeighbours and buildNeighbour
 * prepare the adjacent pages through the event loop. m_leaving and the animation's state together
 * tell whether a slide runs, and placePages sets which page is visible from them.
 */
#include "core/ui/pager.h"

#include "core/theme/app_theme.h"
#include "core/theme/text_style.h"
#include "core/ui/icon_button.h"

#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace orvex {

namespace {
constexpr int kButtonSize = 36;
constexpr int kButtonIconSize = 24;
constexpr int kButtonInset = 4; // between a page button and the pager's edge

// The ease-out of the toolkit's motion: cubic-bezier(0, 0, 0.58, 1).
QEasingCurve easeOut()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    // The segment starts at (0, 0) implicitly and has to end at (1, 1), so that the eased progress
    // covers the whole way.
    curve.addCubicBezierSegment(QPointF(0, 0), QPointF(0.58, 1), QPointF(1, 1));
    return curve;
}
// Tonal and opaque: the teal at 14 % laid over the surface, so that the
// buttons read over whatever the page shows under them.
QColor tonalFill()
{
    const QColor surface = QColor::fromRgba(brand::surface);
    const QColor teal = QColor::fromRgba(brand::teal);
    const float a = 0.14f;
    return QColor::fromRgbF(surface.redF() + (teal.redF() - surface.redF()) * a,
                            surface.greenF() + (teal.greenF() - surface.greenF()) * a,
                            surface.blueF() + (teal.blueF() - surface.blueF()) * a);
}
} // namespace

namespace detail {

// The two offsets stay exactly one width apart, so the pictures touch without gap or overlap. At
// width 400 and progress 0.25, a move from 0 to 1 gives leavingX -100 and arrivingX 300; a move
// from 1 to 0 gives 100 and -300.
PagerSlide pagerSlide(int width, int from, int to, qreal progress)
{
    const int direction = to > from ? 1 : -1; // a later page comes in from the right
    const int travelled = qRound(width * qBound(0.0, progress, 1.0));
    return {-direction * travelled, direction * (width - travelled)};
}

PagerSlideLayer::PagerSlideLayer(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("pagerSlideLayer"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void PagerSlideLayer::start(const QPixmap &leaving, const QPixmap &arriving)
{
    m_leaving = leaving;
    m_arriving = arriving;
    // Both pictures stand at 0 for now, the arriving one on top, so the caller has to place them
    // before the next paint.
    m_slide = {};
    setGeometry(parentWidget()->rect());
    show();
}

void PagerSlideLayer::place(const PagerSlide &slide)
{
    // Successive ticks can round to the same pixel; those cost no repaint.
    if (slide == m_slide)
        return;
    m_slide = slide;
    update();
}

void PagerSlideLayer::finish()
{
    // Hidden first, then the pixmaps are dropped so that their memory is not held between slides.
    hide();
    m_leaving = {};
    m_arriving = {};
    m_slide = {};
}

void PagerSlideLayer::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(m_slide.leavingX, 0, m_leaving);
    painter.drawPixmap(m_slide.arrivingX, 0, m_arriving);
}

} // namespace detail

Pager::Pager(QWidget *parent)
    : QWidget(parent)
    , m_viewport(new QWidget(this))
    , m_layer(new detail::PagerSlideLayer(m_viewport))
    , m_previous(new IconButton(QStringLiteral("chevron_left"), QString(), m_viewport))
    , m_next(new IconButton(QStringLiteral("chevron_right"), QString(), m_viewport))
    , m_dots(new PageDots(this))
    , m_counter(new QLabel(this))
{
    setObjectName(QStringLiteral("pager"));
    setFocusPolicy(Qt::StrongFocus);
    m_viewport->setObjectName(QStringLiteral("pagerViewport"));
    // The viewport can change size without the pager doing so, for example through setPageHeight,
    // so its own resize is watched.
    m_viewport->installEventFilter(this);
    m_viewport->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_previous->setObjectName(QStringLiteral("pagerPrevious"));
    m_next->setObjectName(QStringLiteral("pagerNext"));
    m_counter->setObjectName(QStringLiteral("pagerCounter"));
    m_counter->setStyleSheet(textStyle(typeSize::small, 700, palette().color(QPalette::Mid)));
    setButtonToolTips(QStringLiteral("Página anterior"), QStringLiteral("Próxima página"));
    const QColor tone = tonalFill();
    for (IconButton *button : {m_previous, m_next}) {
        button->setFocusPolicy(Qt::NoFocus); // the pager itself takes Left and Right
        button->setDiameter(kButtonSize);
        button->setIconPixelSize(kButtonIconSize);
        button->setRestingFill(tone);
    }

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(m_viewport, 1);
    // One cell for both: the dots stay centred whether the counter shows or not.
    auto *dotsRow = new QGridLayout;
    dotsRow->setContentsMargins(0, 0, 0, 0);
    dotsRow->addWidget(m_dots, 0, 0, Qt::AlignHCenter | Qt::AlignVCenter);
    dotsRow->addWidget(m_counter, 0, 0, Qt::AlignRight | Qt::AlignVCenter);
    column->addLayout(dotsRow);

    // The animation runs over plain progress; pagerSlide turns it into pixels, so a resize during
    // a slide needs no new end values.
    m_slide.setStartValue(0.0);
    m_slide.setEndValue(1.0);
    m_slide.setDuration(220);
    m_slide.setEasingCurve(easeOut());
    connect(&m_slide, &QVariantAnimation::valueChanged, this, &Pager::placePages);
    connect(&m_slide, &QVariantAnimation::finished, this, &Pager::finishSlide);
    connect(m_previous, &QAbstractButton::clicked, this, &Pager::previous);
    connect(m_next, &QAbstractButton::clicked, this, &Pager::next);
    connect(m_dots, &PageDots::dotClicked, this, [this](int index) { setCurrentIndex(index); });
    updateChrome();
}

// Stops any slide and deletes the old pages before the new lists exist, then builds only the
// current page at once. With the index at 4 and three new pages it falls back to 0 and
// currentIndexChanged is emitted, last, when the new page is already in place.
void Pager::setPages(int count, PageFactory factory)
{
    // Stopping midway does not emit finished, so the state of the slide is reset by hand here.
    m_slide.stop();
    m_leaving = -1;
    m_layer->finish();
    for (const auto &page : std::as_const(m_pages))
        delete page.data();
    m_factory = std::move(factory);
    m_pages = QList<QPointer<QWidget>>(qMax(0, count));
    m_pictures = QList<QPixmap>(qMax(0, count));
    const int previous = m_current;
    m_current = m_current < count ? m_current : 0;
    m_dots->setCount(count);
    m_dots->setCurrentIndex(m_current, false);
    ensurePage(m_current);
    placePages();
    updateChrome();
    queueNeighbours();
    if (m_current != previous)
        emit currentIndexChanged(m_current);
}

// Returns the page, building it on first need; null for an index out of range or when there is no
// factory. The QPointer entries turn null if a page is deleted elsewhere, and such a page is built
// again on the next call.
QWidget *Pager::ensurePage(int index)
{
    if (index < 0 || index >= count())
        return nullptr;
    if (!m_pages.at(index) && m_factory) {
        QWidget *page = m_factory(index);
        // A factory may return null; an empty widget takes the slot so that the factory is not
        // asked again.
        if (!page)
            page = new QWidget;
        if (page->parentWidget() != m_viewport)
            page->setParent(m_viewport);
        page->lower(); // under the page buttons
        m_pages[index] = page;
    }
    return m_pages.at(index);
}

// An index out of range or equal to the current one is ignored, which lets next(), previous() and
// the arrow keys step past the ends without checks of their own.
void Pager::setCurrentIndex(int index, bool animated)
{
    if (index < 0 || index >= count() || index == m_current)
        return;
    finishSlide(); // a move asked during a slide starts from where the last one lands
    ensurePage(index);
    m_leaving = m_current;
    m_current = index;
    m_dots->setCurrentIndex(index, animated);
    updateChrome();
    if (animated && m_slide.duration() > 0 && isVisible()) {
        // The page leaving is hidden from now on: its picture stays valid
        // for the next move back.
        m_pictures[m_leaving] = pictureOf(m_leaving);
        m_layer->start(m_pictures.at(m_leaving), pictureOf(index));
        // The page is about to be shown and may change, so its picture is dropped, but only after
        // the layer has received it.
        m_pictures[index] = QPixmap();
        m_layer->raise();
        placeButtons(); // the buttons stay over the pictures
        m_slide.start();
        // Called after start() because placePages counts a slide only while the animation is
        // running; it hides both pages and gives the pictures their first places.
        placePages();
    } else {
        // A jump: with m_current already changed, this shows the new page and drops the pictures
        // that are no longer next to it.
        finishSlide();
    }
    emit currentIndexChanged(index);
}

// The cached picture of a hidden page, or a new one of the page as it is.
QPixmap Pager::pictureOf(int index)
{
    QWidget *shown = page(index);
    if (!shown)
        return {};
    const QPixmap &cached = m_pictures.at(index);
    // The sizes are compared in logical pixels, since a grab on a scaled screen holds more device
    // pixels than the viewport's size says.
    if (!cached.isNull() && !shown->isVisible() &&
        cached.deviceIndependentSize().toSize() == m_viewport->size())
        return cached;
    // A hidden page may still have an old size and a pending layout, so both are settled before
    // the grab.
    shown->setGeometry(m_viewport->rect());
    if (shown->layout())
        shown->layout()->activate();
    return shown->grab();
}

// Serves both the natural end of a slide and an interrupted one, and is harmless when none runs.
// m_leaving is cleared before placePages so that the current page is shown beneath the layer
// before the layer goes away.
void Pager::finishSlide()
{
    if (m_slide.state() == QAbstractAnimation::Running)
        m_slide.stop();
    m_leaving = -1;
    placePages();
    m_layer->finish();
    // Pictures are kept for the pages next to the shown one only.
    for (int i = 0; i < count(); ++i) {
        if (qAbs(i - m_current) != 1)
            m_pictures[i] = QPixmap();
    }
    queueNeighbours();
}

void Pager::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    queueNeighbours();
}

// Requests made before the queued call runs collapse into one. The flag is cleared before
// buildNeighbour so that it can queue the next step itself, and with the pager as context the call
// is dropped if the pager is destroyed first.
void Pager::queueNeighbours()
{
    if (m_neighbourQueued || !m_factory)
        return;
    m_neighbourQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_neighbourQueued = false;
            buildNeighbour();
        },
        Qt::QueuedConnection);
}

// One page per turn, laid out at the viewport's size and left hidden, then
// its picture in a turn of its own; the end of the next slide or the next
// show asks again.
void Pager::buildNeighbour()
{
    if (!isVisible() || m_slide.state() == QAbstractAnimation::Running)
        return;
    // The following page comes first. At index 2 of 5 with nothing prepared, the turns build page
    // 3, picture it, build page 1, then picture it.
    for (const int index : {m_current + 1, m_current - 1}) {
        if (index < 0 || index >= count())
            continue;
        if (!m_pages.at(index)) {
            QWidget *page = ensurePage(index);
            page->setGeometry(m_viewport->rect());
            page->ensurePolished();
            if (page->layout())
                page->layout()->activate();
            queueNeighbours();
            return;
        }
        if (m_pictures.at(index).isNull()) {
            m_pictures[index] = pictureOf(index);
            queueNeighbours();
            return;
        }
    }
}

// While a slide runs the pages stay hidden under the pictures; only the
// pictures move.
void Pager::placePages()
{
    const QRect area = m_viewport->rect();
    // m_leaving is set before the animation starts, so both conditions are needed to tell a
    // running slide from one being set up.
    const bool sliding = m_leaving >= 0 && m_slide.state() == QAbstractAnimation::Running;
    if (sliding) {
        m_layer->setGeometry(area);
        m_layer->place(detail::pagerSlide(
            area.width(), m_leaving, m_current, m_slide.currentValue().toReal()));
    }
    for (int i = 0; i < count(); ++i) {
        QWidget *page = m_pages.at(i);
        if (!page)
            continue;
        const bool shown = i == m_current && !sliding;
        // Only the shown page follows the viewport's size; hidden ones are sized when they are
        // pictured or shown.
        if (shown)
            page->setGeometry(area);
        page->setVisible(shown);
    }
}

void Pager::placeButtons()
{
    // In a viewport of 400 by 200 with buttons of 36, y is 82 and the next button stands at x 360.
    // Raising them again keeps them above the slide layer, which setCurrentIndex raises.
    const int y = (m_viewport->height() - m_previous->height()) / 2;
    m_previous->move(kButtonInset, y);
    m_next->move(m_viewport->width() - m_next->width() - kButtonInset, y);
    m_previous->raise();
    m_next->raise();
}

void Pager::updateChrome()
{
    const bool several = count() > 1;
    // The enabled state is set first because the visibility below is derived from it.
    m_previous->setEnabled(m_current > 0);
    m_next->setEnabled(m_current < count() - 1);
    m_previous->setVisible(several && (m_previous->isEnabled() || !m_hidesDisabledButtons));
    m_next->setVisible(several && (m_next->isEnabled() || !m_hidesDisabledButtons));
    m_dots->setVisible(several);
    // The label may have been moved to another parent and deleted with it, in which case the
    // QPointer is null.
    if (m_counter) {
        m_counter->setText(m_counterFormat.arg(m_current + 1).arg(count()));
        m_counter->setVisible(several && m_counterVisible);
    }
}

void Pager::setPageHeight(int height)
{
    if (height > 0)
        m_viewport->setFixedHeight(height);
    else {
        // setFixedHeight pins both the minimum and the maximum, so both have to be released.
        m_viewport->setMinimumHeight(0);
        m_viewport->setMaximumHeight(QWIDGETSIZE_MAX);
    }
}

void Pager::setSlideDuration(int ms)
{
    // With 0, setCurrentIndex takes the jump branch and no pictures slide.
    m_slide.setDuration(qMax(0, ms));
}

void Pager::setHidesDisabledButtons(bool hide)
{
    m_hidesDisabledButtons = hide;
    updateChrome();
}

void Pager::setButtonToolTips(const QString &previous, const QString &next)
{
    m_previous->setToolTip(previous); // also the accessible name
    m_next->setToolTip(next);
}

void Pager::setButtonSize(int size)
{
    m_previous->setDiameter(size);
    m_next->setDiameter(size);
    // Integer arithmetic: 36 gives the default 24, and 40 gives 26.
    m_previous->setIconPixelSize(size * 2 / 3);
    m_next->setIconPixelSize(size * 2 / 3);
    placeButtons();
}

void Pager::setCounterVisible(bool visible)
{
    m_counterVisible = visible;
    updateChrome();
}

void Pager::setCounterFormat(const QString &format)
{
    m_counterFormat = format;
    updateChrome();
}

void Pager::keyPressEvent(QKeyEvent *event)
{
    // In a right-to-left layout Left leads to the following page. With fewer than two pages the
    // keys go to the base class instead of being used up here.
    const int forward = layoutDirection() == Qt::RightToLeft ? -1 : 1;
    if (event->key() == Qt::Key_Left && count() > 1)
        setCurrentIndex(m_current - forward);
    else if (event->key() == Qt::Key_Right && count() > 1)
        setCurrentIndex(m_current + forward);
    else
        QWidget::keyPressEvent(event);
}

bool Pager::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_viewport && event->type() == QEvent::Resize) {
        // Pictures of the old size are useless now; they are taken again in later turns.
        m_pictures.fill(QPixmap());
        placePages();
        queueNeighbours();
        placeButtons();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace orvex

/*
 * Shows a short message strip over the bottom of a window, with an optional action button, and
 * hides it when its time is up. show() finds or creates the window's single notice and
 * setContent() fills, places and starts it. The countdown lives in m_timer while the strip is
 * visible and in m_remaining while it is not; showEvent() and hideEvent() move it between the two.
 * The strip belongs to no layout, so place() computes its geometry.
 */
#include "core/ui/foot_notice.h"

#include "core/theme/app_theme.h"
#include "core/ui/material_icon.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

namespace orvex {

namespace {

constexpr int kSideMargin = 16; // least room to the window's sides
constexpr int kIconSize = 20;

// Tone colours read on the dark strip when lifted a little.
QColor onInk(StatusTone tone)
{
    return toneColor(tone).lighter(135);
}

} // namespace

FootNotice::FootNotice(QWidget *window)
    : QWidget(window)
    , m_icon(new QLabel(this))
    , m_text(new QLabel(this))
    , m_action(new QPushButton(this))
{
    setObjectName(QStringLiteral("footNotice"));
    // Neither the strip nor its button takes the focus, so a notice that appears does not
    // interrupt typing.
    setFocusPolicy(Qt::NoFocus);
    hide();
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &FootNotice::dismiss);

    m_icon->setObjectName(QStringLiteral("footNoticeIcon"));
    m_icon->setFixedSize(kIconSize, kIconSize);
    m_text->setObjectName(QStringLiteral("footNoticeText"));
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(true);
    m_text->setStyleSheet(QStringLiteral("color: %1; font-size: %2px;")
                              .arg(QColor::fromRgba(brand::surface).name())
                              .arg(typeSize::body));
    m_action->setObjectName(QStringLiteral("footNoticeAction"));
    m_action->setFocusPolicy(Qt::NoFocus);
    m_action->setCursor(Qt::PointingHandCursor);
    m_action->setStyleSheet(QStringLiteral("QPushButton { background: transparent; color: %1; "
                                           "min-height: 32px; padding: 0 12px; }"
                                           "QPushButton:hover { background: %2; }")
                                .arg(onInk(StatusTone::info).name(),
                                     tinted(brand::surface, 0.08).name(QColor::HexArgb)));
    connect(m_action, &QPushButton::clicked, this, &FootNotice::runAction);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 12, 8, 12);
    row->setSpacing(12);
    // Centred like the text beside it, which a one-line notice centres in
    // the height the action button gives the row.
    row->addWidget(m_icon, 0, Qt::AlignVCenter);
    row->addWidget(m_text, 1);
    row->addWidget(m_action, 0, Qt::AlignVCenter);
    // A child outside any layout is not told when its parent resizes, so the window's events are
    // watched.
    window->installEventFilter(this);
}

// The notice is looked up from the top-level window among its direct children, so any widget
// inside finds the same one. Returns null if none was made yet.
FootNotice *FootNotice::of(QWidget *anyWidgetInWindow)
{
    return anyWidgetInWindow->window()->findChild<FootNotice *>(QString(),
                                                                Qt::FindDirectChildrenOnly);
}

FootNotice *FootNotice::show(QWidget *anyWidgetInWindow,
                             const QString &text,
                             StatusTone tone,
                             std::chrono::milliseconds duration,
                             const QString &actionLabel,
                             Action action)
{
    FootNotice *notice = of(anyWidgetInWindow);
    // Reusing the existing notice means a new message replaces the old one instead of stacking on
    // it. The window is the parent and deletes it.
    if (!notice)
        notice = new FootNotice(anyWidgetInWindow->window());
    notice->setContent(text, tone, duration, actionLabel, std::move(action), anyWidgetInWindow);
    return notice;
}

void FootNotice::setContent(const QString &text,
                            StatusTone tone,
                            std::chrono::milliseconds duration,
                            const QString &actionLabel,
                            Action action,
                            QWidget *context)
{
    m_tone = tone;
    m_duration = duration;
    // Set before the strip is shown, because showEvent() starts the timer from this value.
    m_remaining = duration;
    m_text->setText(text);
    setAccessibleName(text);
    m_icon->setPixmap(iconPixmap(toneIconName(tone), kIconSize, onInk(tone), devicePixelRatioF()));
    m_action->setText(actionLabel);
    m_action->setVisible(!actionLabel.isEmpty());
    m_run = std::move(action);
    m_context = context;
    // Placed only after text and button are set, since both affect the height.
    place();
    // Qualified because the static show() of this class hides the inherited one. In a window that
    // is itself hidden, isVisible() stays false below and the countdown waits for showEvent().
    QWidget::show();
    raise();
    // Already on screen: the new text gets the whole duration.
    if (isVisible() && m_duration.count() > 0)
        m_timer.start(m_duration);
}

QString FootNotice::text() const
{
    return m_text->text();
}

// The live time while counting, otherwise the saved rest, which is 0 after a dismissal.
std::chrono::milliseconds FootNotice::remainingTime() const
{
    if (m_timer.isActive())
        return std::chrono::milliseconds(m_timer.remainingTime());
    return m_remaining;
}

void FootNotice::dismiss()
{
    // Stopping the timer before hide() matters: hideEvent() would otherwise save the time left
    // over the 0 set here.
    m_timer.stop();
    m_remaining = std::chrono::milliseconds(0);
    hide();
}

void FootNotice::runAction()
{
    // The action is moved out and run last because it may show another notice, which reuses this
    // object. Run earlier, its new notice would be hidden by dismiss(); left in m_run, it would be
    // replaced while running.
    Action run = std::move(m_run);
    // m_context reads as null once the widget that asked for the notice is gone, and the action is
    // then dropped.
    const bool alive = !m_context.isNull();
    dismiss();
    if (run && alive)
        run();
}

void FootNotice::place()
{
    QWidget *window = parentWidget();
    // A window 400 wide allows at most 400 - 2 * 16 = 368.
    const int width = qMin(kMaxWidth, window->width() - 2 * kSideMargin);
    // The height follows from the width because the text wraps; 48 is the least.
    const int height = qMax(48, layout()->totalHeightForWidth(width));
    setGeometry(
        (window->width() - width) / 2, window->height() - kBottomGap - height, width, height);
}

void FootNotice::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Placed again because the window may have changed size while the strip was hidden.
    place();
    if (m_remaining.count() > 0)
        m_timer.start(m_remaining);
}

void FootNotice::hideEvent(QHideEvent *event)
{
    // Also when the whole window hides: the rest of the time waits for it.
    if (m_timer.isActive()) {
        // Read before stop(), as a stopped timer reports -1.
        m_remaining = std::chrono::milliseconds(m_timer.remainingTime());
        m_timer.stop();
    }
    QWidget::hideEvent(event);
}

bool FootNotice::eventFilter(QObject *watched, QEvent *event)
{
    // The resize is only observed; the event still goes on to the window.
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        place();
    return QWidget::eventFilter(watched, event);
}

void FootNotice::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), radius::banner, radius::banner);
    painter.fillPath(path, tinted(brand::ink, 0.96));
}

} // namespace orvex

/*
 * Slides a panel up from the bottom edge of its host and back out, driven by a single animated
 * number. m_shown runs from 0 (below the edge) to 1 (fully up); on each animation step it is
 * stored, passed to the scrim as its opacity and turned into a position by placePanel(). close()
 * only starts the way back: finish() runs when that animation ends.
 */
#include "core/ui/bottom_sheet.h"

#include "core/theme/app_theme.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace orvex {

namespace {

constexpr int kSlideMs = 180;
constexpr int kTopGap = 40; // the window keeps showing above a tall sheet

// The rounded-top surface of the sheet.
class SheetPanel : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        // The shape reaches 24 px below the widget, as far as its corner radius, so the lower
        // round corners are clipped away and the panel meets the window edge square.
        const QRectF r = QRectF(rect()).adjusted(0, 0, 0, 24);
        path.addRoundedRect(r, 24, 24);
        painter.fillPath(path, palette().color(QPalette::Base));
        // Grab handle.
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(brand::outline));
        painter.drawRoundedRect(QRectF(width() / 2.0 - 20, 8, 40, 4), 2, 2);
    }
};

} // namespace

BottomSheet::BottomSheet(QWidget *host, QObject &owner, int maxPanelWidth)
    : Overlay(host, owner)
    , m_maxPanelWidth(maxPanelWidth)
    , m_content(nullptr)
    , m_slide(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("bottomSheet"));
    setDismissible(true);
    auto *panel = new SheetPanel(this);
    panel->setObjectName(QStringLiteral("bottomSheetPanel"));
    panel->setFocusPolicy(Qt::ClickFocus);
    setPanel(panel);
    m_content = new QVBoxLayout(panel);
    m_content->setContentsMargins(20, 24, 20, 20);
    m_content->setSpacing(12);
    setScrimOpacity(0);
    m_slide->setDuration(kSlideMs);
    m_slide->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_slide, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_shown = value.toReal();
        setScrimOpacity(m_shown);
        placePanel();
    });
    // The slide in ends here too; m_closing tells the two apart, so an opened sheet stays.
    connect(m_slide, &QVariantAnimation::finished, this, [this] {
        if (m_closing)
            finish();
    });
}

void BottomSheet::open()
{
    Overlay::open();
    m_slide->stop();
    m_slide->setStartValue(0.0);
    m_slide->setEndValue(1.0);
    m_slide->start();
}

void BottomSheet::close(bool dismissed)
{
    // A second call during the slide out does nothing, so dismissed() is emitted at most once.
    if (m_closing || isFinished())
        return;
    m_closing = true;
    if (dismissed)
        emit this->dismissed();
    m_slide->stop();
    // Starts from the current position, not from 1: a sheet closed while 0.4 up goes down from 0.4
    // without a jump.
    m_slide->setStartValue(m_shown);
    m_slide->setEndValue(0.0);
    m_slide->start();
}

void BottomSheet::placePanel()
{
    const int width = qMin(this->width(), m_maxPanelWidth);
    // Wrapped text is taller in a narrow sheet: ask for the height at this width.
    QWidget *content = panel();
    const int wanted = content->hasHeightForWidth() ? content->heightForWidth(width)
                                                    : content->sizeHint().height();
    // The gap at the top wins over the content's wishes: in a host 600 px tall, content that wants
    // 900 gets 560.
    const int height =
        qMin(qMax(wanted, content->minimumSizeHint().height()), this->height() - kTopGap);
    const int x = (this->width() - width) / 2;
    const int y = this->height() - int(height * m_shown);
    panel()->setGeometry(x, y, width, height);
}

} // namespace orvex

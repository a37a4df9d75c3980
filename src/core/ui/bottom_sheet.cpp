#include "core/ui/bottom_sheet.h"

#include "core/theme/app_theme.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace orvex {

namespace {

constexpr int kSlideMs = 180;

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
        const QRectF r = QRectF(rect()).adjusted(0, 0, 0, 24);
        path.addRoundedRect(r, 24, 24);
        painter.fillPath(path, QColor::fromRgba(0xFFFFFFFF));
        // Grab handle.
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0xCB, 0xD5, 0xE1));
        painter.drawRoundedRect(QRectF(width() / 2.0 - 20, 8, 40, 4), 2, 2);
    }
};

} // namespace

BottomSheet::BottomSheet(QWidget *host, int maxPanelWidth)
    : QWidget(host->window())
    , m_maxPanelWidth(maxPanelWidth)
    , m_panel(new SheetPanel(this))
    , m_content(new QVBoxLayout(m_panel))
    , m_slide(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("bottomSheet"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::StrongFocus);
    m_content->setContentsMargins(20, 24, 20, 20);
    m_content->setSpacing(12);
    m_slide->setDuration(kSlideMs);
    m_slide->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_slide, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        placePanel(value.toReal());
    });
    connect(m_slide, &QVariantAnimation::finished, this, [this] {
        if (m_closing)
            deleteLater();
    });
    parentWidget()->installEventFilter(this);
    hide();
}

void BottomSheet::open()
{
    setGeometry(parentWidget()->rect());
    raise();
    show();
    setFocus();
    m_slide->stop();
    m_slide->setStartValue(0.0);
    m_slide->setEndValue(1.0);
    m_slide->start();
}

void BottomSheet::close(bool dismissed)
{
    if (m_closing)
        return;
    m_closing = true;
    if (dismissed)
        emit this->dismissed();
    m_slide->stop();
    m_slide->setStartValue(m_shown);
    m_slide->setEndValue(0.0);
    m_slide->start();
}

void BottomSheet::placePanel(qreal shown)
{
    m_shown = shown;
    const int width = qMin(this->width(), m_maxPanelWidth);
    const int height = qMin(m_panel->sizeHint().height(), this->height() - 40);
    const int x = (this->width() - width) / 2;
    const int y = this->height() - int(height * shown);
    m_panel->setGeometry(x, y, width, height);
    update();
}

void BottomSheet::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(15, 23, 42, int(110 * m_shown)));
}

void BottomSheet::mousePressEvent(QMouseEvent *event)
{
    if (!m_panel->geometry().contains(event->position().toPoint()))
        close();
}

void BottomSheet::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool BottomSheet::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        placePanel(m_shown);
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace orvex

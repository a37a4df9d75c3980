#include "core/ui/overlay_dialog.h"

#include "core/theme/app_theme.h"
#include "core/ui/soft_shadow.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>

namespace orvex {

namespace {

constexpr int kMargin = 24; // least room between panel and window edge

class Panel final : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), radius::dialog, radius::dialog);
        painter.fillPath(path, palette().color(QPalette::Base));
    }
};

} // namespace

OverlayDialog::OverlayDialog(QWidget *host, int maxPanelWidth)
    : QWidget(host->window())
    , m_maxPanelWidth(maxPanelWidth)
    , m_panel(new Panel(this))
    , m_title(new QLabel(m_panel))
    , m_body(new QVBoxLayout)
    , m_actions(new QHBoxLayout)
{
    hide();
    m_title->setTextFormat(Qt::PlainText);
    setAttribute(Qt::WA_StyledBackground, false);
    setFocusPolicy(Qt::NoFocus);
    parentWidget()->installEventFilter(this);
    m_panel->installEventFilter(this);
    m_panel->setObjectName(QStringLiteral("dialogPanel"));
    m_panel->setFocusPolicy(Qt::ClickFocus);

    m_title->setObjectName(QStringLiteral("dialogTitle"));
    m_title->setProperty("role", QStringLiteral("dialogTitle"));
    m_title->setWordWrap(true);
    auto *column = new QVBoxLayout(m_panel);
    column->setContentsMargins(24, 24, 24, 20);
    column->setSpacing(16);
    column->addWidget(m_title);
    column->addLayout(m_body);
    m_body->setSpacing(12);
    m_actions->setSpacing(8);
    m_actions->addStretch(1);
    column->addSpacing(4);
    column->addLayout(m_actions);
}

void OverlayDialog::setTitle(const QString &title)
{
    m_title->setText(title);
}

void OverlayDialog::open(QWidget *focus)
{
    setGeometry(parentWidget()->rect());
    layoutPanel();
    show();
    raise();
    if (focus)
        focus->setFocus(Qt::OtherFocusReason);
    else
        m_panel->setFocus(Qt::OtherFocusReason);
}

void OverlayDialog::finish()
{
    parentWidget()->removeEventFilter(this);
    hide();
    deleteLater();
}

void OverlayDialog::layoutPanel()
{
    const int width = qMax(200, qMin(m_maxPanelWidth, this->width() - 2 * kMargin));
    m_panel->layout()->invalidate();
    const int wanted =
        m_panel->layout()->hasHeightForWidth() ? m_panel->layout()->totalHeightForWidth(width) : -1;
    const int height =
        qMin(qMax(wanted, m_panel->minimumSizeHint().height()), this->height() - 2 * kMargin);
    m_panel->setGeometry((this->width() - width) / 2, (this->height() - height) / 2, width, height);
}

bool OverlayDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        layoutPanel();
    }
    if (watched == m_panel && event->type() == QEvent::LayoutRequest && isVisible())
        QTimer::singleShot(0, this, &OverlayDialog::layoutPanel);
    return QWidget::eventFilter(watched, event);
}

void OverlayDialog::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), QColor(15, 23, 42, 110));
    paintSoftShadow(
        painter, QRectF(m_panel->geometry()), radius::dialog, 20, QColor(0, 0, 0, 70), 10);
}

void OverlayDialog::mousePressEvent(QMouseEvent *event)
{
    if (!m_panel->geometry().contains(event->position().toPoint()))
        emit outsideClicked();
    event->accept();
}

void OverlayDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        emit escapePressed();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool OverlayDialog::focusNextPrevChild(bool next)
{
    // Keep Tab inside the panel: cycle through its focusable children.
    QList<QWidget *> chain;
    for (QWidget *w : m_panel->findChildren<QWidget *>()) {
        if (w->isVisibleTo(m_panel) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
            chain << w;
    }
    if (chain.isEmpty())
        return true;
    qsizetype index = chain.indexOf(focusWidget());
    index = index < 0 ? 0 : (index + (next ? 1 : chain.size() - 1)) % chain.size();
    chain.at(index)->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

} // namespace orvex

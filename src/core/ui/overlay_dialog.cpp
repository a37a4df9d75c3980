/*
 * Builds a titled panel on top of Overlay, with a body and an action row that callers fill through
 * their layouts. The constructor makes the panel and registers it with setPanel(), so later layout
 * changes inside it reach the placePanel() override. That override fixes the width first and
 * derives the height from it, because wrapped text grows taller as it narrows. showMessage()
 * assembles a complete dialog from the same parts and opens it.
 */
#include "core/ui/overlay_dialog.h"

#include "core/theme/app_theme.h"
#include "core/ui/soft_shadow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvex {

namespace {

constexpr int kMargin = 24;        // least room between panel and window edge
constexpr int kMessageWidth = 440; // the information dialog

// Fills only the rounded shape, so the scrim and the shadow painted by the dialog show through at
// the corners.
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

// A layout keeps the height it worked out for a width until it is redone;
// invalidating the panel's layout alone leaves the body's and the actions'
// rows with the heights of before.
void invalidateAll(QLayout *layout)
{
    layout->invalidate();
    for (int i = 0; i < layout->count(); ++i) {
        // Widget and spacer items return null here, so the recursion follows nested layouts only
        // and does not enter a widget's own layout.
        if (QLayout *inner = layout->itemAt(i)->layout())
            invalidateAll(inner);
    }
}

} // namespace

OverlayDialog::OverlayDialog(QWidget *host, int maxPanelWidth, QObject &owner)
    : Overlay(host, owner)
    , m_maxPanelWidth(maxPanelWidth)
    , m_title(nullptr)
    , m_body(new QVBoxLayout)
    , m_actions(new QHBoxLayout)
{
    auto *panel = new Panel(this);
    panel->setObjectName(QStringLiteral("dialogPanel"));
    // The panel can hold the focus when open() is given no widget, yet it is not a Tab stop.
    panel->setFocusPolicy(Qt::ClickFocus);
    setPanel(panel);

    m_title = new QLabel(panel);
    m_title->setTextFormat(Qt::PlainText);
    m_title->setObjectName(QStringLiteral("dialogTitle"));
    m_title->setProperty("role", QStringLiteral("dialogTitle"));
    m_title->setWordWrap(true);
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(24, 24, 24, 20);
    column->setSpacing(16);
    column->addWidget(m_title);
    column->addLayout(m_body);
    m_body->setSpacing(12);
    m_actions->setSpacing(8);
    // The leading stretch takes up the spare width, so buttons added later gather at the end of
    // the row.
    m_actions->addStretch(1);
    column->addSpacing(4);
    column->addLayout(m_actions);
}

void OverlayDialog::setTitle(const QString &title)
{
    m_title->setText(title);
}

OverlayDialog *OverlayDialog::showMessage(QWidget *anchor,
                                          QObject &owner,
                                          const QString &title,
                                          const QString &text,
                                          const QString &buttonLabel)
{
    auto *dialog = new OverlayDialog(anchor, kMessageWidth, owner);
    dialog->setObjectName(QStringLiteral("messageDialog"));
    dialog->setDismissible(true);
    dialog->setTitle(title);
    dialog->m_title->setTextFormat(Qt::PlainText);
    auto *body = new QLabel(text, dialog->panel());
    body->setObjectName(QStringLiteral("messageDialogText"));
    body->setTextFormat(Qt::PlainText);
    body->setWordWrap(true);
    body->setTextInteractionFlags(Qt::TextSelectableByMouse);
    dialog->bodyLayout()->addWidget(body);
    auto *button = new QPushButton(buttonLabel, dialog->panel());
    button->setObjectName(QStringLiteral("messageDialogButton"));
    button->setProperty("flat", true);
    connect(button, &QPushButton::clicked, dialog, &Overlay::finish);
    dialog->actionsLayout()->addWidget(button);
    // Opened last, so the first placement measures the finished content. The dialog deletes itself
    // after closing, so a caller should not keep the returned pointer beyond that.
    dialog->open(button);
    return dialog;
}

void OverlayDialog::placePanel()
{
    QWidget *panel = this->panel();
    // The floor of 200 wins over the margins: a window 800 wide with a maximum of 440 gives 440,
    // but one 230 wide leaves 182 after the margins and still gets 200, with 15 at each side.
    const int width = qMax(200, qMin(m_maxPanelWidth, this->width() - 2 * kMargin));
    invalidateAll(panel->layout());
    const int wanted =
        panel->layout()->hasHeightForWidth() ? panel->layout()->totalHeightForWidth(width) : -1;
    // Without height-for-width, wanted is -1 and the minimum size hint decides. The cap comes
    // last, so tall content is held to the window's height less 48 rather than running past its
    // edges.
    const int height =
        qMin(qMax(wanted, panel->minimumSizeHint().height()), this->height() - 2 * kMargin);
    panel->setGeometry((this->width() - width) / 2, (this->height() - height) / 2, width, height);
}

void OverlayDialog::paintEvent(QPaintEvent *event)
{
    // The scrim goes first so the shadow lies over it; the panel is a child widget and is painted
    // after both.
    Overlay::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintSoftShadow(
        painter, QRectF(panel()->geometry()), radius::dialog, 20, QColor(0, 0, 0, 70), 10);
}

} // namespace orvex

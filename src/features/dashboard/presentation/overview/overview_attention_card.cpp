/*
 * Shows the attention lines as a card of clickable rows or, when the sole line says all is clear,
 * as a success banner. The card makes one button per line and hands that line back through the
 * open callback on a click; it knows nothing of navigation itself. A row keeps its own copy of the
 * line, because the tone is needed again at each repaint. Child labels show the icons and text,
 * while the button paints the tinted background and the focus ring beneath them.
 */
#include "features/dashboard/presentation/overview/overview_attention_card.h"

#include "core/theme/app_theme.h"
#include "core/theme/text_style.h"
#include "core/ui/card.h"
#include "core/ui/material_icon.h"
#include "core/ui/status_banner.h"
#include "features/dashboard/presentation/navigation/dashboard_pages.h"
#include "features/dashboard/presentation/overview/overview_cards.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace orvex {

namespace {

QColor toneOf(AttentionLine::Tone tone)
{
    // A tone without a case of its own gets teal.
    switch (tone) {
    case AttentionLine::Tone::success:
        return QColor::fromRgba(brand::green);
    case AttentionLine::Tone::warning:
        return QColor::fromRgba(brand::amber);
    case AttentionLine::Tone::error:
        return QColor::fromRgba(brand::red);
    }
    return QColor::fromRgba(brand::teal);
}

QString iconOf(AttentionLine::Kind kind)
{
    // A kind without a case of its own gets the "info" icon, so a new kind still shows a mark.
    switch (kind) {
    case AttentionLine::Kind::belowCost:
        return QStringLiteral("trending_down");
    case AttentionLine::Kind::unconfirmedRequest:
        return QStringLiteral("hourglass_top");
    case AttentionLine::Kind::stockMissing:
        return QStringLiteral("inventory_2");
    case AttentionLine::Kind::storeBehindPace:
        return QStringLiteral("storefront");
    case AttentionLine::Kind::allClear:
        return QStringLiteral("check_circle");
    }
    return QStringLiteral("info");
}

// "Abrir Operacional", "Abrir Resumo · Metas", "Abrir Benchmark · Curva ABC".
QString destinationText(const AttentionLine &line)
{
    // Without a page the text is empty, and so are the tooltip, the accessible description and the
    // label made from it.
    if (!line.page)
        return {};
    QString text = QStringLiteral("Abrir ") + dashboardPage(*line.page).title;
    // The suffix names the section that the click opens, so it must agree with the link
    // OverviewPage builds: storeBehindPace selects metas there, and belowCost sets abcNegatives.
    if (line.kind == AttentionLine::Kind::storeBehindPace)
        text += QStringLiteral(" · Metas");
    else if (line.kind == AttentionLine::Kind::belowCost)
        text += QStringLiteral(" · Curva ABC");
    return text;
}

QLabel *passiveLabel(const QString &text, const QString &style, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    // QLabel guesses the format by default and could render a "<b>" inside the sentence as markup;
    // plain text shows it as written.
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(style);
    // Clicks and hovering go to the line itself.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

} // namespace

OverviewAttentionLine::OverviewAttentionLine(const AttentionLine &line, QWidget *parent)
    : QAbstractButton(parent)
    , m_line(line)
{
    setObjectName(QStringLiteral("overviewAttentionLine"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // The button's own text is not drawn, since paintEvent is overridden; the sentence label below
    // is what the user sees.
    setText(line.text);
    setAccessibleName(line.text);
    const QString destination = destinationText(line);
    setAccessibleDescription(destination);
    setToolTip(destination);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // The sentence wraps, so a narrower row needs more height.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);

    const QColor tone = toneOf(line.tone);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(10, 8, 8, 8);
    row->setSpacing(12);
    auto *mark = new QLabel(this);
    mark->setPixmap(iconPixmap(iconOf(line.kind), 20, tone, devicePixelRatioF()));
    mark->setFixedSize(22, 22);
    // The icon labels let the mouse through like the text labels, so the whole row acts as one
    // button.
    mark->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *column = new QVBoxLayout;
    column->setSpacing(2);
    auto *sentence = passiveLabel(line.text, textStyle(typeSize::body, 500), this);
    sentence->setObjectName(QStringLiteral("overviewAttentionText"));
    sentence->setWordWrap(true);
    auto *page = passiveLabel(
        destination, textStyle(typeSize::small, 600, QColor::fromRgba(brand::teal)), this);
    page->setObjectName(QStringLiteral("overviewAttentionPage"));
    column->addWidget(sentence);
    column->addWidget(page);
    auto *chevron = new QLabel(this);
    chevron->setPixmap(iconPixmap(
        QStringLiteral("chevron_right"), 20, QColor::fromRgba(brand::slate), devicePixelRatioF()));
    chevron->setFixedSize(22, 22);
    chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(mark, 0, Qt::AlignTop);
    // The stretch gives the text column the width that the two fixed icons leave, which is the
    // width the sentence wraps to.
    row->addLayout(column, 1);
    row->addWidget(chevron, 0, Qt::AlignVCenter);
}

void OverviewAttentionLine::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = toneOf(m_line.tone);
    // Pressed wins over hovered: 0.16 while down, else 0.11 under the pointer, else 0.06 at rest.
    fill.setAlphaF(isDown() ? 0.16f : m_hovered ? 0.11f : 0.06f);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(rect()), radius::button, radius::button);
    if (hasFocus()) {
        QColor edge = QColor::fromRgba(brand::teal);
        painter.setPen(QPen(edge, 1.5));
        painter.setBrush(Qt::NoBrush);
        // The inset of 0.75 is half the 1.5 pen width, so the stroke stays inside the widget and
        // is not cut at its edge.
        painter.drawRoundedRect(
            QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), radius::button, radius::button);
    }
}

void OverviewAttentionLine::enterEvent(QEnterEvent *event)
{
    m_hovered = true;
    // The fill depends on m_hovered, so a change of the flag needs a repaint.
    update();
    QAbstractButton::enterEvent(event);
}

void OverviewAttentionLine::leaveEvent(QEvent *event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

OverviewAttentionCard::OverviewAttentionCard(const QList<AttentionLine> &lines,
                                             const std::function<void(const AttentionLine &)> &open,
                                             QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("overviewAttentionCard"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // A lone allClear line becomes a banner, and the early return leaves lineButtons() empty. Next
    // to other lines it would be a row like them. An empty list doesn't take this branch and gives
    // a card with just its head.
    if (lines.size() == 1 && lines.constFirst().kind == AttentionLine::Kind::allClear) {
        auto *clear = new StatusBanner(lines.constFirst().text, StatusTone::success, nullptr, this);
        clear->setObjectName(QStringLiteral("overviewAttentionAllClear"));
        outer->addWidget(clear);
        return;
    }
    auto *card = new Card(Card::Variant::Solid, this);
    card->contentLayout()->setSpacing(8);
    card->contentLayout()->addWidget(overviewCardHead(QStringLiteral("Atenção hoje"),
                                                      QStringLiteral("O que pede sua atenção"),
                                                      QStringLiteral("report_problem"),
                                                      card));
    card->contentLayout()->addSpacing(4);
    for (const AttentionLine &line : lines) {
        auto *button = new OverviewAttentionLine(line, card);
        // Both are captured by value, as the constructor's references end with its call while
        // clicks come later. An empty open is tested because calling an empty std::function
        // throws.
        connect(button, &QAbstractButton::clicked, this, [open, line] {
            if (open)
                open(line);
        });
        card->contentLayout()->addWidget(button);
        // The list only points at the buttons; the widget tree owns and deletes them.
        m_buttons.append(button);
    }
    outer->addWidget(card);
}

} // namespace orvex

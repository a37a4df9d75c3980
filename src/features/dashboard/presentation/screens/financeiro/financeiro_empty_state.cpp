/*
 * Lays out an icon tile beside a message and a fixed hint, and paints the tinted rounded box
 * behind them. The child widgets draw the content, while paintEvent adds just the background and
 * border. Message and icon are set at construction; the message is held by its label alone.
 */
#include "features/dashboard/presentation/screens/financeiro/financeiro_empty_state.h"

#include "core/theme/app_theme.h"
#include "features/dashboard/presentation/overview/overview_cards.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace orvex {

namespace {
constexpr int kIconBox = 46;
constexpr int kIconSize = 26;
} // namespace

FinanceiroEmptyState::FinanceiroEmptyState(const QString &message,
                                           const QString &iconName,
                                           QWidget *parent)
    : QWidget(parent)
    , m_iconName(iconName)
    , m_message(new QLabel(message, this))
{
    setObjectName(QStringLiteral("financeiroEmptyState"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 16, 16, 16);
    row->setSpacing(14);
    // Aligned to the top, so the tile stays beside the first lines when long texts wrap.
    row->addWidget(new IconTile(iconName,
                                QColor::fromRgba(brand::teal),
                                tinted(brand::teal, 0.12),
                                kIconBox,
                                kIconSize,
                                this),
                   0,
                   Qt::AlignTop);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    m_message->setObjectName(QStringLiteral("financeiroEmptyMessage"));
    // Plain text shows the message literally; by default a QLabel would render text that looks
    // like markup.
    m_message->setTextFormat(Qt::PlainText);
    m_message->setWordWrap(true);
    m_message->setStyleSheet(textStyle(typeSize::body, 700));
    auto *hintLabel = new QLabel(hint(), this);
    hintLabel->setObjectName(QStringLiteral("financeiroEmptyHint"));
    hintLabel->setTextFormat(Qt::PlainText);
    hintLabel->setWordWrap(true);
    hintLabel->setStyleSheet(textStyle(typeSize::small, 400, QColor::fromRgba(brand::slate)));
    // Equal stretches above and below centre the two texts when the row is taller than they are.
    texts->addStretch(1);
    texts->addWidget(m_message);
    texts->addWidget(hintLabel);
    texts->addStretch(1);
    // The texts take all the width beside the tile, which gives the wrapping labels room.
    row->addLayout(texts, 1);
}

QString FinanceiroEmptyState::message() const
{
    return m_message->text();
}

QString FinanceiroEmptyState::hint()
{
    return QStringLiteral("Ajuste o período, confira a filial selecionada ou atualize os dados.");
}

void FinanceiroEmptyState::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(tinted(brand::teal, 0.14), 1));
    painter.setBrush(tinted(brand::teal, 0.05));
    // Inset by half the pen width so that the 1 px border falls on whole pixels inside the widget.
    // At a width of 200 the edges lie at 0.5 and 199.5, and the strokes cover 0 to 1 and 199 to
    // 200.
    painter.drawRoundedRect(
        QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius::input, radius::input);
}

} // namespace orvex

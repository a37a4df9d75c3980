/*
 * Shows the tracked price requests as a card with one row each, and hides itself when there are
 * none. The tracker is the only source: each change signal leads to rebuild(), which discards the
 * old card and builds a new one from the current requests. trackedRequestTexts supplies the texts
 * both for the visible row and for rowTexts(). The only state that outlives a rebuild by itself is
 * whether the list is unfolded.
 */
#include "features/dashboard/presentation/screens/operacional/price_request_panel.h"

#include "core/theme/app_theme.h"
#include "core/ui/elided_label.h"
#include "core/ui/material_icon.h"
#include "features/dashboard/presentation/operacional_formatters.h"
#include "features/dashboard/presentation/screens/operacional/operacional_section_card.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvex {

namespace {

using Kind = TrackedPriceRequest::Kind;
using State = TrackedPriceRequest::State;

// Used for both the icon and the pill, so the two agree in a row. Slate is left for a value the
// switch does not list.
QRgb stateColor(State state)
{
    switch (state) {
    case State::Sent:
        return brand::teal;
    case State::PendingInErp:
        return brand::amber;
    case State::Confirmed:
        return brand::green;
    }
    return brand::slate;
}

QString stateIcon(State state)
{
    switch (state) {
    case State::Sent:
        return QStringLiteral("send");
    case State::PendingInErp:
        return QStringLiteral("hourglass_top");
    case State::Confirmed:
        return QStringLiteral("check_circle");
    }
    return {};
}

// The state's colour appears twice: slightly darker for the text, and at 13 % opacity for the
// background. The fixed size policy keeps the pill as small as its text instead of letting the
// grid cell stretch it.
QLabel *statePill(State state, QWidget *parent)
{
    auto *pill = new QLabel(trackedStateText(state), parent);
    pill->setObjectName(QStringLiteral("trackedState"));
    const QColor color = QColor::fromRgba(stateColor(state));
    pill->setFont(AppTheme::font(typeSize::small, QFont::Bold));
    pill->setStyleSheet(QStringLiteral("color: %1; background: rgba(%2,%3,%4,0.13);"
                                       " border-radius: 10px; padding: 2px 10px;")
                            .arg(color.darker(115).name())
                            .arg(color.red())
                            .arg(color.green())
                            .arg(color.blue()));
    pill->setAlignment(Qt::AlignCenter);
    pill->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return pill;
}

} // namespace

// The order of the five texts is relied on elsewhere: rebuild() reads them by index for the title
// and the detail line, and rowTexts() hands them on. Move one and both change.
QStringList trackedRequestTexts(const TrackedPriceRequest &request)
{
    QString what;
    QString change;
    switch (request.kind) {
    case Kind::RegularPrice:
        what = request.productName;
        change = operacional::formatCurrency(request.oldPrice).trimmed() + QStringLiteral(" → ") +
                 operacional::formatCurrency(request.newPrice).trimmed();
        break;
    case Kind::PromotionalPrice:
        what = request.productName + QStringLiteral(" (promoção)");
        change = operacional::formatCurrency(request.oldPrice).trimmed() + QStringLiteral(" → ") +
                 operacional::formatCurrency(request.newPrice).trimmed();
        break;
    case Kind::PromotionStatus:
        // A status request concerns the promotion as a whole, so its description takes the product
        // name's place, and `active` is the state asked for: true reads as switching on.
        what = request.promotionDescription;
        change = request.active ? QStringLiteral("Ativar promoção")
                                : QStringLiteral("Desativar promoção");
        break;
    }
    // The id stands in for a missing name, so that the row still says which store is meant.
    const QString where = request.storeName.isEmpty() ? request.storeId : request.storeName;
    return {what,
            where,
            change,
            request.sentAt.toString(QStringLiteral("HH:mm")),
            trackedStateText(request.state)};
}

PriceRequestPanel::PriceRequestPanel(PriceRequestTracker *tracker, QWidget *parent)
    : QWidget(parent)
    , m_tracker(tracker)
    , m_column(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("priceRequestPanel"));
    m_column->setContentsMargins(0, 0, 0, 0);
    // Without a tracker the panel simply stays empty and hidden.
    if (m_tracker)
        connect(m_tracker, &PriceRequestTracker::changed, this, &PriceRequestPanel::rebuild);
    // The tracker may already hold requests when the panel is made, and no signal comes for those.
    rebuild();
}

QList<QStringList> PriceRequestPanel::rowTexts() const
{
    return m_rows;
}

// Starts over each time instead of updating rows, so card, button and m_rows always come from the
// same list of requests.
void PriceRequestPanel::rebuild()
{
    // This can run from the click of m_more, which sits inside the card, so the card must not be
    // deleted at once: the button would vanish during its own signal. Hiding it keeps the old card
    // from showing beside the new one until the event loop removes it. m_more goes with the card,
    // hence both pointers are cleared.
    if (m_card) {
        m_card->hide();
        m_card->deleteLater();
        m_card = nullptr;
        m_more = nullptr;
    }
    m_rows.clear();
    const QList<TrackedPriceRequest> requests =
        m_tracker ? m_tracker->requests() : QList<TrackedPriceRequest>();
    // Set before the early return, so that an emptied list hides the panel too.
    setVisible(!requests.isEmpty());
    if (requests.isEmpty())
        return;

    const int pending = m_tracker->pendingCount();
    const QString subtitle =
        pending > 0 ? QString::number(pending) + QStringLiteral(" aguardando confirmação")
                    : QStringLiteral("Todos confirmados");
    m_card = new OperacionalSectionCard(QStringLiteral("Pedidos enviados"),
                                        subtitle,
                                        QStringLiteral("receipt_long"),
                                        new detail::CountBadge(pending));
    m_card->setObjectName(QStringLiteral("priceRequestCard"));
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(8);
    grid->setColumnStretch(0, 1);
    // With kShownFolded at 4, six requests show four rows when folded and six when unfolded; three
    // requests show three either way.
    const qsizetype shown =
        m_unfolded ? requests.size() : std::min<qsizetype>(requests.size(), kShownFolded);
    for (qsizetype i = 0; i < shown; ++i) {
        const TrackedPriceRequest &request = requests.at(i);
        const QStringList texts = trackedRequestTexts(request);
        // Holds only the rows on show, so rowTexts() leaves out the folded ones.
        m_rows.append(texts);
        auto *what = new ElidedLabel(texts.at(0));
        what->setObjectName(QStringLiteral("trackedWhat"));
        what->setFont(AppTheme::font(typeSize::small + 1, QFont::DemiBold));
        // Store, change and time wrap on a narrow window rather than lose the time.
        auto *detail = new QLabel(texts.at(1) + QStringLiteral("  ·  ") + texts.at(2) +
                                  QStringLiteral("  ·  ") + texts.at(3));
        // Store names are data; as plain text, anything in them that looks like markup is shown
        // literally.
        detail->setTextFormat(Qt::PlainText);
        detail->setWordWrap(true);
        detail->setObjectName(QStringLiteral("trackedDetail"));
        detail->setFont(AppTheme::font(typeSize::small));
        detail->setStyleSheet(themed(QStringLiteral("color: {slate};")));
        auto *texts_ = new QVBoxLayout;
        texts_->setSpacing(1);
        texts_->addWidget(what);
        texts_->addWidget(detail);
        auto *glyph = new QLabel;
        glyph->setPixmap(iconPixmap(stateIcon(request.state),
                                    18,
                                    QColor::fromRgba(stateColor(request.state)),
                                    devicePixelRatioF()));
        grid->addWidget(glyph, int(i), 0, Qt::AlignLeft | Qt::AlignVCenter);
        grid->addLayout(texts_, int(i), 1);
        grid->addWidget(
            statePill(request.state, nullptr), int(i), 2, Qt::AlignRight | Qt::AlignVCenter);
    }
    // The middle column takes the spare width, so icon and pill keep their size and the texts get
    // the room to elide or wrap.
    grid->setColumnStretch(0, 0);
    grid->setColumnStretch(1, 1);
    m_card->bodyLayout()->addLayout(grid);
    // Depends on the total, not on the rows shown, so the button is still there to fold the list
    // again. With four requests or fewer m_more stays null, and so does moreButton().
    if (requests.size() > kShownFolded) {
        m_more =
            new QPushButton(m_unfolded ? QStringLiteral("Mostrar menos")
                                       : QStringLiteral("Ver todos (%1)").arg(requests.size()));
        m_more->setObjectName(QStringLiteral("priceRequestMore"));
        m_more->setProperty("flat", true);
        m_more->setCursor(Qt::PointingHandCursor);
        // m_unfolded is a member of the panel and not of the card, so the choice also survives
        // rebuilds caused by the tracker.
        connect(m_more, &QPushButton::clicked, this, [this] {
            m_unfolded = !m_unfolded;
            rebuild();
        });
        m_card->bodyLayout()->addWidget(m_more, 0, Qt::AlignLeft);
    }
    m_column->addWidget(m_card);
}

} // namespace orvex

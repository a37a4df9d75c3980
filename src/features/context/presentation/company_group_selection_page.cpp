/*
 * Shows the session's company groups under a search field and reports the chosen one through a
 * callback. A change of the search text runs _applyFilter, which rebuilds the grid from
 * _filteredGroups and swaps it with the "nothing found" card. The owner drives the rest from
 * outside: setBusy locks search and cards through _refresh, and setErrorText puts up or removes a
 * banner. Since filtering creates new cards, it ends with _refresh so that they take on the
 * current busy state.
 */
#include "features/context/presentation/company_group_selection_page.h"

#include "core/theme/app_theme.h"
#include "core/ui/card.h"
#include "core/ui/gradient_scaffold.h"
#include "core/ui/material_icon.h"
#include "core/ui/status_banner.h"
#include "features/auth/presentation/orvex_logo.h"
#include "features/context/presentation/company_group_card.h"
#include "features/dashboard/presentation/dashboard_backdrop.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvex {

CompanyGroupSelectionPage::CompanyGroupSelectionPage(UserSession session,
                                                     OnSelect onSelect,
                                                     OnLogout onLogout,
                                                     QWidget *parent)
    : QWidget(parent)
    , m_session(std::move(session))
    , m_onSelect(std::move(onSelect))
    , m_onLogout(std::move(onLogout))
{
    setObjectName(QStringLiteral("companyGroupSelectionPage"));
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->viewport()->setAutoFillBackground(false);
    // The content follows the viewport's width through setWidgetResizable, so scrolling is meant
    // for the vertical direction alone.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scaffold = new GradientScaffold(scroll, nullptr, false, this);
    scaffold->setBackdrop(new detail::OrvexDashboardBackdrop);
    outer->addWidget(scaffold);

    auto *content = new QWidget;
    auto *centre = new QHBoxLayout(content);
    centre->setContentsMargins(20, 16, 20, 24);
    auto *column = new QWidget(content);
    column->setMaximumWidth(760);
    // With stretches 1, 100 and 1 the column takes nearly the whole width until it reaches 760. In
    // a viewport 1000 wide the margins leave 960, and the remaining 200 are shared as about 100 on
    // each side.
    centre->addStretch(1);
    centre->addWidget(column, 100);
    centre->addStretch(1);
    scroll->setWidget(content);
    auto *stack = new QVBoxLayout(column);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);

    m_logout = new QToolButton(column);
    m_logout->setObjectName(QStringLiteral("logoutButton"));
    m_logout->setIcon(icon(QStringLiteral("logout"), QColor::fromRgba(brand::darkTeal)));
    m_logout->setIconSize(QSize(24, 24));
    m_logout->setToolTip(QStringLiteral("Sair"));
    m_logout->setAccessibleName(QStringLiteral("Sair"));
    m_logout->setCursor(Qt::PointingHandCursor);
    // The callback may be empty, and calling an empty std::function throws.
    connect(m_logout, &QToolButton::clicked, this, [this] {
        if (m_onLogout)
            m_onLogout();
    });
    stack->addWidget(m_logout, 0, Qt::AlignRight);
    stack->addWidget(new OrvexLogo(180, OrvexLogo::kAsset, column));
    stack->addSpacing(16);

    auto *title = new QLabel(QStringLiteral("Grupo empresarial"), column);
    title->setObjectName(QStringLiteral("groupPageTitle"));
    title->setStyleSheet(
        QStringLiteral("font-size: 24px; font-weight: 700; color: %1;").arg(cssColor(brand::text)));
    stack->addWidget(title);
    auto *subtitle =
        new QLabel(QStringLiteral("Escolha o grupo antes de abrir lojas e filiais."), column);
    subtitle->setProperty("role", QStringLiteral("muted"));
    subtitle->setStyleSheet(QStringLiteral("font-size: 13px;"));
    subtitle->setWordWrap(true);
    stack->addSpacing(4);
    stack->addWidget(subtitle);
    stack->addSpacing(16);

    m_search = new QLineEdit(column);
    m_search->setObjectName(QStringLiteral("groupSearchField"));
    m_search->setPlaceholderText(QStringLiteral("Buscar por nome ou CNPJ"));
    m_search->setAccessibleName(QStringLiteral("Buscar por nome ou CNPJ"));
    m_search->addAction(icon(QStringLiteral("search"), QColor::fromRgba(brand::slate)),
                        QLineEdit::LeadingPosition);
    m_clear = m_search->addAction(icon(QStringLiteral("close"), QColor::fromRgba(brand::slate)),
                                  QLineEdit::TrailingPosition);
    m_clear->setObjectName(QStringLiteral("clearSearch"));
    m_clear->setToolTip(QStringLiteral("Limpar busca"));
    m_clear->setVisible(false);
    // Clearing the field emits textChanged, so the list is filtered again without a further call
    // here.
    connect(m_clear, &QAction::triggered, this, [this] { m_search->clear(); });
    connect(m_search, &QLineEdit::textChanged, this, &CompanyGroupSelectionPage::_applyFilter);
    stack->addWidget(m_search);
    stack->addSpacing(12);

    // Stays empty until there is an error; it holds the banner's place between the search field
    // and the progress bar.
    m_bannerSlot = new QVBoxLayout;
    m_bannerSlot->setContentsMargins(0, 0, 0, 0);
    stack->addLayout(m_bannerSlot);
    m_progress = new QProgressBar(column);
    m_progress->setObjectName(QStringLiteral("groupProgress"));
    // A range of 0 to 0 makes the bar run without a percentage, as the page is told busy or not
    // and no progress.
    m_progress->setRange(0, 0);
    m_progress->setTextVisible(false);
    m_progress->setFixedHeight(4);
    m_progress->hide();
    stack->addWidget(m_progress);
    stack->addSpacing(12);

    // This card and the grid share the same place: _applyFilter shows one and hides the other.
    m_empty = new Card(Card::Variant::Solid, column);
    m_empty->setObjectName(QStringLiteral("noGroupsCard"));
    auto *emptyText =
        new QLabel(QStringLiteral("Nenhum grupo empresarial encontrado para esta busca."), m_empty);
    emptyText->setWordWrap(true);
    emptyText->setAlignment(Qt::AlignCenter);
    emptyText->setProperty("role", QStringLiteral("muted"));
    emptyText->setStyleSheet(QStringLiteral("font-size: 14px;"));
    m_empty->contentLayout()->addWidget(emptyText);
    stack->addWidget(m_empty);
    m_grid = new CompanyGroupGrid(column);
    stack->addWidget(m_grid);
    // Takes up the spare height, so that a short list stays at the top.
    stack->addStretch(1);

    // Has to come last: it uses the grid, the empty card, the clear action and the progress bar
    // built above.
    _applyFilter();
}

// Case and outer spaces stop mattering, but accents still do: "São" becomes "são" and is not found
// by "sao".
QString CompanyGroupSelectionPage::_normalize(const QString &text)
{
    return text.trimmed().toLower();
}

QString CompanyGroupSelectionPage::_onlyDigits(const QString &text)
{
    QString digits;
    for (const QChar c : text) {
        // Compares with ASCII digits, which leaves out the digits of other scripts: "12.345/0001"
        // becomes "123450001".
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits.append(c);
    }
    return digits;
}

// Keeps a group whole, with all its stores, if its own name or id matches or at least one store
// does. The order of the groups is unchanged, and a blank search returns them all.
QList<CompanyGroupAccess>
CompanyGroupSelectionPage::_filteredGroups(const QList<CompanyGroupAccess> &groups,
                                           const QString &search)
{
    const QString query = _normalize(search);
    if (query.isEmpty())
        return groups;
    // Digits are picked out of mixed text too: "loja 12" also keeps a group with a store whose
    // document contains 12, whatever its name.
    const QString digits = _onlyDigits(search);
    QList<CompanyGroupAccess> kept;
    for (const CompanyGroupAccess &group : groups) {
        bool match = _normalize(group.name).contains(query) || _normalize(group.id).contains(query);
        // A match on the group itself skips the stores, and the first matching store ends the
        // loop.
        for (qsizetype i = 0; !match && i < group.stores.size(); ++i) {
            const StoreAccess &store = group.stores.at(i);
            // The check for digits is needed because every string contains the empty one: a search
            // for "centro" would otherwise match any store.
            match = _normalize(store.name).contains(query) ||
                    (!digits.isEmpty() && _onlyDigits(store.document).contains(digits));
        }
        if (match)
            kept << group;
    }
    return kept;
}

void CompanyGroupSelectionPage::setBusy(bool busy)
{
    // Besides _refresh, the cards' click handler reads this flag, so a selection is refused while
    // busy even if a click gets through.
    m_busy = busy;
    _refresh();
}

void CompanyGroupSelectionPage::setErrorText(const std::optional<QString> &error)
{
    // A deleted widget leaves its layout by itself. The pointer is reset at once, so that the next
    // call does not delete the same banner again.
    delete m_banner;
    m_banner = nullptr;
    if (error) {
        // The parent is the column that holds the search field, as the slot is a layout and cannot
        // own a widget. An error that is present but empty still puts up a banner.
        m_banner = new StatusBanner(*error, StatusTone::error, nullptr, m_search->parentWidget());
        m_banner->setObjectName(QStringLiteral("groupErrorBanner"));
        m_bannerSlot->addWidget(m_banner);
    }
}

void CompanyGroupSelectionPage::_applyFilter()
{
    const QList<CompanyGroupAccess> groups =
        _filteredGroups(m_session.companyGroups, m_search->text());
    // The busy flag is read at the time of the click, not when the cards are made.
    m_grid->setGroups(groups, [this](const CompanyGroupAccess &group) {
        if (!m_busy && m_onSelect)
            m_onSelect(group);
    });
    m_empty->setVisible(groups.isEmpty());
    m_grid->setVisible(!groups.isEmpty());
    // Trimmed like the query, so the clear action stays hidden while the field holds just spaces.
    m_clear->setVisible(!m_search->text().trimmed().isEmpty());
    _refresh();
}

// Brings the widgets in line with m_busy and can be repeated freely. The logout button is left
// out, so the user can still leave while a group is being opened.
void CompanyGroupSelectionPage::_refresh()
{
    m_search->setEnabled(!m_busy);
    m_progress->setVisible(m_busy);
    for (CompanyGroupCard *card : m_grid->cards())
        card->setEnabled(!m_busy);
}

} // namespace orvex

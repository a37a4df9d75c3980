/*
 * Shows one chart page per store inside a section card, or an empty state when there is nothing to
 * plot. Each new store list is reduced to the stores that get a page, and then the body and the
 * header row are built from scratch. The current page outlives this because m_index is kept in the
 * panel: it sets the new pager's starting page and follows the pager's signal from then on.
 */
#include "features/dashboard/presentation/screens/financeiro/contas_chart_panel.h"

#include "core/theme/app_theme.h"
#include "core/theme/text_style.h"
#include "core/ui/elided_label.h"
#include "core/ui/pager.h"
#include "features/dashboard/presentation/dashboard_info_button.h"
#include "features/dashboard/presentation/screens/financeiro/financeiro_empty_state.h"
#include "features/dashboard/presentation/screens/financeiro/financeiro_line_chart.h"
#include "features/dashboard/presentation/screens/financeiro/financeiro_section_card.h"
#include "features/dashboard/presentation/store_drill_down.h"

#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace orvex {

namespace {
constexpr int kSlideMs = 220;
constexpr int kButtonSize = 34;
} // namespace

detail::FilialChart::FilialChart(const FinanceiroFilialSeries &filial, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("financeiroFilialChart"));
    attachStoreDrillDown(this, filial.nome);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(kSideRoom, 0, kSideRoom, 0);
    column->setSpacing(8);
    auto *name = new ElidedLabel(filial.nome, this);
    name->setObjectName(QStringLiteral("financeiroFilialName"));
    name->setAlignment(Qt::AlignCenter);
    name->setStyleSheet(textStyle(typeSize::body, 700));
    column->addWidget(name);
    // The stretch of 1 gives the chart all the height that the name leaves.
    column->addWidget(new FinanceiroLineChart(filial.series, this), 1);
}

ContasChartPanel::ContasChartPanel(const Texts &texts,
                                   const QList<FinanceiroFilialSeries> &filiais,
                                   QWidget *parent)
    : QWidget(parent)
    , m_texts(texts)
    , m_card(new FinanceiroSectionCard(texts.title, texts.iconName, this))
{
    setObjectName(QStringLiteral("contasChartPanel"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_card);
    // The first list takes the same path as later ones, which needs m_card to be in place already.
    setFiliais(filiais);
}

QList<FinanceiroFilialSeries>
ContasChartPanel::pageStores(const QList<FinanceiroFilialSeries> &filiais)
{
    QList<FinanceiroFilialSeries> pages;
    for (const FinanceiroFilialSeries &filial : filiais) {
        if (!filial.series.isEmpty())
            pages.append(filial);
    }
    return pages;
}

// One store with data is enough for the pager. Other stores whose series hold nothing to show keep
// their pages beside it, and an empty list gives false.
bool ContasChartPanel::hasData() const
{
    return std::any_of(
        m_pages.begin(), m_pages.end(), [](const auto &filial) { return filial.hasData(); });
}

void ContasChartPanel::setFiliais(const QList<FinanceiroFilialSeries> &filiais)
{
    // Compared with the whole list, as the page index follows the stores sent.
    if (m_index >= filiais.size())
        m_index = 0;
    // The index can still be too high after this: of five stores sent, only two may get a page
    // while m_index is 3. rebuildBody() then brings it down to 1.
    m_pages = pageStores(filiais);
    rebuildBody();
}

void ContasChartPanel::rebuildBody()
{
    // Deleting a widget also takes it out of its layout, which empties the card's body for the
    // next content. The pager goes at once, so this must not run from inside one of the pager's
    // own signals.
    delete m_pager;
    m_pager = nullptr;
    delete m_empty;
    m_empty = nullptr;
    // The header row: page counter (more than one page), then the info button.
    while (QLayoutItem *item = m_card->trailingLayout()->takeAt(0)) {
        // takeAt() hands over only the layout item; its widget would otherwise stay behind as a
        // child of the card.
        delete item->widget();
        delete item;
    }

    // m_pager stays null on this path, even if m_pages is not empty. m_index is left alone, so the
    // page returns when data does.
    if (!hasData()) {
        m_empty = new FinanceiroEmptyState(m_texts.emptyMessage, m_texts.iconName, m_card);
        m_card->bodyLayout()->addWidget(m_empty);
        m_card->addTrailing(new DashboardInfoButton(m_texts.title, m_texts.infoText));
        return;
    }

    m_pager = new Pager(m_card);
    m_pager->setObjectName(QStringLiteral("contasPager"));
    m_pager->setPageHeight(kPagerHeight);
    m_pager->setSlideDuration(kSlideMs);
    m_pager->setButtonSize(kButtonSize);
    m_pager->setButtonToolTips(QStringLiteral("Loja anterior"), QStringLiteral("Próxima loja"));
    PageDotsStyle dots;
    dots.dotSize = 7;
    dots.currentWidth = 22;
    dots.spacing = 6;
    dots.currentColor = QColor::fromRgba(brand::teal);
    dots.otherColor = tinted(brand::teal, 0.22);
    dots.durationMs = 180;
    m_pager->setDotStyle(dots);
    // The page function holds its own copy of the list, which is cheap as QList shares its data,
    // and so does not depend on later changes to m_pages.
    const QList<FinanceiroFilialSeries> pages = m_pages;
    Pager *pager = m_pager;
    m_pager->setPages(int(pages.size()), [pages, pager](int index) -> QWidget * {
        return new detail::FilialChart(pages.at(index), pager->pageParent());
    });
    // hasData() was true, so there is at least one page and the upper limit is not negative.
    m_pager->setCurrentIndex(std::min(m_index, int(pages.size()) - 1), false);
    m_index = m_pager->currentIndex();
    // Connected after the starting page is set, so that no signal sent during the setup can
    // overwrite m_index before it is used.
    connect(m_pager, &Pager::currentIndexChanged, this, [this](int index) { m_index = index; });
    m_card->bodyLayout()->addWidget(m_pager);

    if (pages.size() > 1) {
        m_pager->setCounterVisible(true);
        QLabel *counter = m_pager->counterLabel();
        counter->setObjectName(QStringLiteral("contasPageCounter"));
        counter->setStyleSheet(textStyle(typeSize::small, 700, QColor::fromRgba(brand::slate)));
        m_card->addTrailing(counter);
    }
    // Added last, to stand after the counter; the header row was emptied above, so it is needed on
    // both paths.
    m_card->addTrailing(new DashboardInfoButton(m_texts.title, m_texts.infoText));
}

} // namespace orvex

/*
 * Builds the prices page from its filter state and one of two price sources, the loaded summary or
 * the latest accepted item search. A filter or view change rebuilds the shown card from scratch,
 * and rebuildView carries the open tiles over by key. Item searches run asynchronously, and a
 * generation counter decides whether an answer may still touch the page. Edits go from a tile
 * through a dialog to a write-back whose outcome is bound to the dialog owner, so they can finish
 * after the page is gone. DashboardOperacionalScreen wraps the page and decides whether new data
 * fits it or needs another page.
 */
#include "features/dashboard/presentation/screens/operacional/precos_operacional_screen.h"

#include "core/network/api_failure.h"
#include "core/theme/app_theme.h"
#include "core/ui/expandable_tile.h"
#include "core/ui/foot_notice.h"
#include "core/ui/material_icon.h"
#include "core/ui/segmented_selector.h"
#include "features/dashboard/domain/price_request_tracker.h"
#include "features/dashboard/presentation/screens/operacional/item_view_tile.h"
#include "features/dashboard/presentation/screens/operacional/operacional_section_card.h"
#include "features/dashboard/presentation/screens/operacional/precos_filters_card.h"
#include "features/dashboard/presentation/screens/operacional/price_change_dialog.h"
#include "features/dashboard/presentation/screens/operacional/price_request_panel.h"
#include "features/dashboard/presentation/screens/operacional/product_photo.h"
#include "features/dashboard/presentation/screens/operacional/promotions_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace orvex {

namespace {

// Starts a timer when the watched widget is first painted.
class StartOnPaint : public QObject
{
public:
    // The filter is a child of the timer, so it goes when the timer is deleted, and Qt then drops
    // it from the watched widget too.
    StartOnPaint(QWidget *watched, QTimer *timer)
        : QObject(timer)
        , m_timer(timer)
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // One paint is enough, so the filter takes itself off. The timer may already run through
        // the fallback in buildItemsView, and a second start would only restart its interval.
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            if (!m_timer->isActive())
                m_timer->start();
        }
        // False lets the paint event go on to the widget, which still has to draw itself.
        return false;
    }

private:
    QTimer *m_timer;
};

// Sends a write-back and tells its outcome at the foot of `window`, also
// when the reload that follows a success has replaced the page that sent it:
// the outcome is bound to `owner`, which outlives the page.
void sendWriteBack(QFuture<void> request,
                   QObject &owner,
                   QWidget *window,
                   const QString &success,
                   std::function<void()> onSuccess)
{
    // The window can close before the answer comes; the pointer is then null and no notice is
    // shown.
    QPointer<QWidget> anchor(window);
    request
        .then(&owner,
              [anchor, success, onSuccess = std::move(onSuccess)] {
                  // Runs before the window is checked, so a successful request is recorded even
                  // when nobody is left to see the notice.
                  if (onSuccess)
                      onSuccess();
                  if (anchor)
                      FootNotice::show(anchor, success, StatusTone::success);
              })
        .onFailed(
            &owner,
            withFailureText(PrecosOperacionalScreen::kSendFailed, [anchor](const QString &text) {
                if (anchor)
                    FootNotice::show(anchor, text, StatusTone::error);
            }));
}

} // namespace

const QString PrecosOperacionalScreen::kSearchFailed =
    QStringLiteral("Nao foi possivel buscar os itens.");
const QString PrecosOperacionalScreen::kSendFailed =
    QStringLiteral("Nao foi possivel enviar a alteracao de preco.");

PrecosOperacionalScreen::PrecosOperacionalScreen(Inputs inputs, QWidget *parent)
    : QWidget(parent)
    , m_inputs(std::move(inputs))
    , m_searchDebounce(new QTimer(this))
    , m_filters(new PrecosFiltersCard)
    , m_progress(new QProgressBar)
    , m_errorLabel(new QLabel)
{
    setObjectName(QStringLiteral("precosOperacionalScreen"));
    setStyleSheet(detail::itemTileStyleSheet() + detail::itemTableStyleSheet());
    // A year below 1 means none was given: DashboardOperacionalScreen passes 0 for an invalid end
    // date, and the current year is used.
    m_year = m_inputs.year >= 1 ? m_inputs.year : QDate::currentDate().year();
    // The item tiles get a bare pointer to the loader, so the page makes and owns one when none is
    // shared with it.
    if (!m_inputs.productPhotos)
        m_inputs.productPhotos = std::make_shared<ProductPhotoLoader>();
    // The tracker is shown each price set the page takes in: this first one, those from
    // refreshPrices and the accepted search answers. An outdated search answer is not passed on.
    if (m_inputs.priceRequests)
        m_inputs.priceRequests->observe(m_inputs.data);
    // Restored before the first rebuildView, so that the first list already has the kept search,
    // store and view. The store key needs no call here, because rebuildView hands it to the filter
    // card along with the options.
    if (m_inputs.choices) {
        const DashboardPageChoices::PriceFilters &kept = m_inputs.choices->prices;
        m_searchText = kept.searchText;
        m_resaleOnly = kept.resaleOnly;
        m_selectedStoreKey = kept.selectedStoreKey;
        m_view = kept.promotionsView ? PriceView::promotions : PriceView::products;
        m_filters->setSearchText(m_searchText);
        m_filters->setResaleOnly(m_resaleOnly);
    }

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(m_filters);
    connect(m_filters,
            &PrecosFiltersCard::searchChanged,
            this,
            &PrecosOperacionalScreen::_onSearchChanged);
    connect(m_filters,
            &PrecosFiltersCard::resaleOnlyRequested,
            this,
            &PrecosOperacionalScreen::_onResaleOnlyChanged);
    // A store choice only narrows prices already loaded. The search callback takes no store, so
    // nothing is asked again, and a search under way stays valid because the generation is left
    // alone.
    connect(m_filters, &PrecosFiltersCard::storeChosen, this, [this](const QString &key) {
        m_selectedStoreKey = key;
        rememberFilters();
        rebuildView();
    });

    m_progress->setObjectName(QStringLiteral("priceSearchProgress"));
    // An empty range makes the bar a busy indicator, as the length of a search is not known.
    m_progress->setRange(0, 0);
    m_progress->setTextVisible(false);
    m_progress->setFixedHeight(2);
    m_progress->hide();
    column->addWidget(m_progress);
    m_errorLabel->setObjectName(QStringLiteral("priceSearchError"));
    m_errorLabel->setTextFormat(Qt::PlainText); // the service's message
    m_errorLabel->setWordWrap(true);
    m_errorLabel->setFont(AppTheme::font(typeSize::small));
    m_errorLabel->setStyleSheet(themed(QStringLiteral("color: {amberDark};")));
    m_errorLabel->hide();
    column->addWidget(m_errorLabel);

    // Without a tracker there is no panel, and m_requestPanel keeps its initial value.
    if (m_inputs.priceRequests) {
        m_requestPanel = new PriceRequestPanel(m_inputs.priceRequests.get());
        column->addWidget(m_requestPanel);
    }

    m_viewSelector =
        new SegmentedSelector({{QStringLiteral("storefront"), QStringLiteral("Visão do Item")},
                               {QStringLiteral("local_offer"), QStringLiteral("Promoções")}});
    m_viewSelector->setObjectName(QStringLiteral("priceViewSelector"));
    // Set before the connection below, so the initial selection cannot reach setView while the
    // page is still being built.
    m_viewSelector->setCurrentIndex(m_view == PriceView::products ? 0 : 1);
    connect(m_viewSelector, &SegmentedSelector::currentChanged, this, [this](int index) {
        setView(index == 0 ? PriceView::products : PriceView::promotions);
    });
    column->addWidget(m_viewSelector);

    m_viewHost = new QVBoxLayout;
    m_viewHost->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_viewHost);

    m_searchDebounce->setSingleShot(true);
    m_searchDebounce->setInterval(kSearchDebounceMs);

    // No search has answered yet, so this first list comes from the summary data.
    rebuildView();
    // The page always asks the API once, with an empty query, after it is first shown.
    QTimer::singleShot(0, this, &PrecosOperacionalScreen::_refreshRemoteItems);
}

PrecosOperacionalScreen::~PrecosOperacionalScreen()
{
    // The timer is a child and is deleted only by the base class, after this body; stopped here,
    // it has no search left to start.
    m_searchDebounce->stop();
}

QAbstractButton *PrecosOperacionalScreen::itemsViewButton() const
{
    return m_viewSelector->segment(0);
}

QAbstractButton *PrecosOperacionalScreen::promotionsViewButton() const
{
    return m_viewSelector->segment(1);
}

// The test is whether a search has answered, not whether it found something: an empty answer gives
// an empty list and does not fall back to the summary.
const QList<StorePrices> &PrecosOperacionalScreen::source() const
{
    return m_remoteStorePrices ? *m_remoteStorePrices : m_inputs.data.storePrices;
}

// The search text goes in as typed; only the query sent to the API is trimmed.
detail::PriceFilter PrecosOperacionalScreen::filter() const
{
    return {m_inputs.stores, m_selectedStoreKey, m_searchText, m_resaleOnly};
}

QList<detail::ItemView> PrecosOperacionalScreen::matchingItems() const
{
    return detail::filteredItemViews(source(), filter());
}

// Promotions come from the summary data even after an item search. The search answer matters only
// for the store options against which the selected key is resolved.
QList<PricePromotion> PrecosOperacionalScreen::matchingPromotions() const
{
    const QList<detail::StoreOption> options =
        detail::storeOptionsSource(source(), m_inputs.stores);
    return detail::filteredPromotions(
        m_inputs.data.promotions, detail::selectedStore(options, m_selectedStoreKey), m_searchText);
}

// Looks through the whole card, so tiles in later batch boxes are found as well. Tiles still
// waiting for their batch are missing, and the pointers last only until the next rebuild.
QList<detail::ItemViewTile *> PrecosOperacionalScreen::itemTiles() const
{
    return m_viewWidget ? m_viewWidget->findChildren<detail::ItemViewTile *>()
                        : QList<detail::ItemViewTile *>();
}

QList<detail::PromotionTile *> PrecosOperacionalScreen::promotionTiles() const
{
    return m_viewWidget ? m_viewWidget->findChildren<detail::PromotionTile *>()
                        : QList<detail::PromotionTile *>();
}

// Filters the list at hand immediately and asks the API once the typing pauses. Raising the
// generation here, not when the timer fires, keeps an answer to the previous text from replacing
// the list during the pause.
void PrecosOperacionalScreen::_onSearchChanged(const QString &text)
{
    ++m_searchGeneration;
    m_searchText = text;
    m_searchError.reset();
    rememberFilters();
    showSearchState();
    rebuildView();
    m_searchDebounce->stop();
    // Each keystroke connects a lambda holding its own query. Without this disconnect, typing "a",
    // "ab", "abc" within one pause would run three searches on a single timeout.
    m_searchDebounce->disconnect(this);
    const QString query = text.trimmed();
    connect(
        m_searchDebounce, &QTimer::timeout, this, [this, query] { _runRemoteItemSearch(query); });
    m_searchDebounce->start();
}

// The filter card only reports the wish, so the switch is set from here. The search answer held
// was asked for with the other resale value and is dropped; the summary fills the list until the
// new answer. A single click needs no debounce.
void PrecosOperacionalScreen::_onResaleOnlyChanged(bool value)
{
    ++m_searchGeneration;
    m_resaleOnly = value;
    m_filters->setResaleOnly(value);
    rememberFilters();
    m_remoteStorePrices.reset();
    m_searchError.reset();
    showSearchState();
    rebuildView();
    // A pending typed search would only repeat the one sent next, which already uses the latest
    // text.
    m_searchDebounce->stop();
    _runRemoteItemSearch(m_searchText.trimmed());
}

// Uses the text held when it runs, which may be a search restored by the constructor or typed
// since, and cancels the pending debounce that would ask for the same again.
void PrecosOperacionalScreen::_refreshRemoteItems()
{
    m_searchDebounce->stop();
    _runRemoteItemSearch(m_searchText.trimmed());
}

// Takes newer summary data without disturbing the user: the rebuild is steady and the search
// quiet. When the list shows a search answer it is left as it is until the quiet search brings its
// replacement.
void PrecosOperacionalScreen::refreshPrices(PriceDashboardData data)
{
    m_inputs.data = std::move(data);
    if (m_inputs.priceRequests)
        m_inputs.priceRequests->observe(m_inputs.data);
    // The list shows the summary's prices until an item search answers, and
    // the promotions always.
    if (!m_remoteStorePrices || m_view == PriceView::promotions)
        rebuildView(true);
    // A search the user is typing brings newer prices by itself.
    if (!m_searchDebounce->isActive())
        _runRemoteItemSearch(m_searchText.trimmed(), SearchMode::quiet);
}

void PrecosOperacionalScreen::_runRemoteItemSearch(const QString &query, SearchMode mode)
{
    // Each run takes a new number and its answer counts only while that number is current. If run
    // 5 is under way and the user types, the counter goes to 6 and the debounced run takes 7; the
    // late answer of run 5 is then ignored.
    const quint64 generation = ++m_searchGeneration;
    if (!m_inputs.callbacks.searchItemPrices)
        return;
    const bool quiet = mode == SearchMode::quiet;
    if (!quiet) {
        m_isSearching = true;
        m_searchError.reset();
        showSearchState();
    }
    // Both handlers are bound to the page and do not run once it is destroyed.
    m_inputs.callbacks.searchItemPrices(query, m_resaleOnly)
        .then(this,
              [this, generation, quiet](const QList<StorePrices> &result) {
                  if (generation != m_searchGeneration)
                      return; // a later search or change owns the page
                  m_remoteStorePrices = result;
                  // Also needed after a quiet search: it may have overtaken a visible one, whose
                  // own answer is now ignored and cannot end the progress bar.
                  m_isSearching = false;
                  if (m_inputs.priceRequests)
                      m_inputs.priceRequests->observe(result);
                  showSearchState();
                  // A quiet answer replaces a list the user may be reading, so that list is built
                  // whole; other answers build in batches.
                  rebuildView(quiet);
              })
        .onFailed(this,
                  withFailureText(kSearchFailed, [this, generation, quiet](const QString &text) {
                      // The failure of an overtaken search is dropped without a message, as its
                      // query is no longer the one on the page.
                      if (generation != m_searchGeneration)
                          return;
                      if (quiet) {
                          m_isSearching = false; // the list shown stays
                          showSearchState();
                          return;
                      }
                      // After a visible search fails, older results would not match the query, so
                      // the list goes back to the summary data under the current filters, with the
                      // error above it.
                      m_remoteStorePrices.reset();
                      m_isSearching = false;
                      m_searchError = text;
                      showSearchState();
                      rebuildView();
                  }));
}

// The bar and the error are not shown together: a running search hides the message.
void PrecosOperacionalScreen::showSearchState()
{
    m_progress->setVisible(m_isSearching);
    m_errorLabel->setVisible(!m_isSearching && m_searchError.has_value());
    m_errorLabel->setText(m_searchError.value_or(QString()));
}

// The selector is set first so that a call from code moves it as well. Asking for the view already
// shown ends at the comparison, without a rebuild.
void PrecosOperacionalScreen::setView(PriceView view)
{
    m_viewSelector->setCurrentIndex(view == PriceView::products ? 0 : 1);
    if (view == m_view)
        return;
    m_view = view;
    rememberFilters();
    rebuildView();
}

// The choices object is shared with the page's creator, so a page built later can start from these
// values. The braces fill the struct by position; the order must match its fields, since swapped
// values of the same type would still compile.
void PrecosOperacionalScreen::rememberFilters() const
{
    if (m_inputs.choices)
        m_inputs.choices->prices = {
            m_searchText, m_resaleOnly, m_selectedStoreKey, m_view == PriceView::promotions};
}

// Replaces the shown card: the store choice is refilled, the open tiles are noted, the old card is
// retired and the new one is built from the current state. `steady` is for a refresh under the
// user and asks for the whole item list in one go.
void PrecosOperacionalScreen::rebuildView(bool steady)
{
    const QList<detail::StoreOption> options =
        detail::storeOptionsSource(source(), m_inputs.stores);
    m_filters->setStoreOptions(options, m_selectedStoreKey);
    if (m_viewWidget) {
        // The tiles not built yet keep what they were.
        for (const ExpandableTile *tile : m_viewWidget->findChildren<ExpandableTile *>()) {
            // A tile without a key could not be found again in the new list, so its state is not
            // kept.
            if (tile->key().isEmpty())
                continue;
            // Only keys of tiles present now are changed. An item opened, then filtered out by a
            // search, keeps its key in the set and comes back open when the search is cleared.
            if (tile->isExpanded())
                m_openTiles.insert(tile->key());
            else
                m_openTiles.remove(tile->key());
        }
        // Tiles still to come for the old list are no longer wanted.
        for (QTimer *batches : m_viewWidget->findChildren<QTimer *>(Qt::FindDirectChildrenOnly))
            batches->stop();
        // Hidden at once because deleteLater keeps the old card until the event loop gets to it,
        // and until then both cards would share the space in m_viewHost.
        m_viewWidget->hide();
        m_viewWidget->deleteLater();
    }
    m_viewWidget = m_view == PriceView::products ? buildItemsView(options, m_openTiles, steady)
                                                 : buildPromotionsView(options, m_openTiles);
    m_viewHost->addWidget(m_viewWidget);
    // Shown now, not on the next turn: a steady page is never laid out
    // without a list.
    if (steady)
        m_viewWidget->show();
}

QWidget *PrecosOperacionalScreen::buildItemsView(const QList<detail::StoreOption> &options,
                                                 const QSet<QString> &open,
                                                 bool allAtOnce)
{
    // Null when no single store is selected; the subtitle and the choice of table below depend on
    // it.
    const std::optional<StorePrices> selected = detail::selectedStore(options, m_selectedStoreKey);
    const QList<detail::ItemView> items = detail::filteredItemViews(source(), filter());
    // Counts all matches, as do the subtitle and the badge, even when the list itself is cut at
    // kMaxTiles.
    m_matchingItems = items.size();

    m_viewCard = new OperacionalSectionCard(QStringLiteral("Visão do Item"),
                                            detail::itemsSubtitle(selected, items.size()),
                                            QStringLiteral("storefront"),
                                            new detail::CountBadge(items.size()));
    m_viewCard->setObjectName(QStringLiteral("itemsViewCard"));
    if (items.isEmpty()) {
        m_viewCard->bodyLayout()->addWidget(makeOperacionalEmptyState(
            QStringLiteral("Nenhum item encontrado para o filtro."), QStringLiteral("inbox")));
        return m_viewCard;
    }
    // A table per store makes sense only with several stores in view; with one selected, or only
    // one to choose from, the tile gets the single-store form.
    const bool storeTable = !selected && options.size() > 1;
    // The tiles keep this callback as a plain function with no receiver that Qt could disconnect,
    // so it checks for itself that the page still exists.
    QPointer<PrecosOperacionalScreen> self(this);
    const detail::EditRow onEdit = [self](const detail::ProductWithStore &row) {
        if (self)
            self->_editProductPrice(row.product, row.store);
    };
    ProductPhotoLoader *photos = m_inputs.productPhotos.get();
    const qsizetype shown = std::min<qsizetype>(items.size(), kMaxTiles);
    // The tiles a window shows are built with the page; the rest follow in
    // batches, one per turn of the event loop, so the page is painted and
    // answers keys while they come, and a new search drops the ones not yet
    // built with the card.
    OperacionalSectionCard *card = m_viewCard;
    const int year = m_year;
    // Shared because the lambda is copied into the timer's connection: the direct first call and
    // the later batches must advance the same counter, or the batches would begin again at the
    // first item.
    auto built = std::make_shared<qsizetype>(0);
    // A later batch comes in a box of its own, shown and laid out at once
    // rather than tile by tile.
    const auto addTiles =
        [card, items, shown, built, storeTable, year, onEdit, photos, open](qsizetype count) {
            // Cuts the batch to what is left: with 50 to show, 30 built and a count of 40, it ends
            // at 50 and the call returns false.
            const qsizetype end = std::min(shown, *built + count);
            // Null on the first call, whose tiles go straight into the card's body.
            QWidget *box = *built > 0 ? new QWidget : nullptr;
            QVBoxLayout *column = card->bodyLayout();
            if (box) {
                box->setObjectName(QStringLiteral("itemTileBatch"));
                column = new QVBoxLayout(box);
                column->setContentsMargins(0, 0, 0, 0);
                column->setSpacing(card->bodyLayout()->spacing());
            }
            for (; *built < end; ++*built) {
                auto *tile =
                    new detail::ItemViewTile(items.at(*built), storeTable, year, onEdit, photos);
                // `open` is a copy from the start of the build. That is enough for later batches,
                // since a tile not yet built cannot have been opened or closed in the meantime.
                if (open.contains(tile->key()))
                    tile->setExpanded(true, false);
                column->addWidget(tile);
            }
            if (box)
                card->bodyLayout()->addWidget(box);
            // True while tiles remain, which tells the caller to keep the timer going.
            return *built < shown;
        };
    // A list refreshed under the user is built whole: built in batches, it
    // would show blank below its first tiles until they come.
    if (addTiles(allAtOnce ? shown : kFirstTiles)) {
        // A child of the card, so it is deleted with it, and rebuildView finds it among the card's
        // direct children to stop it.
        auto *batches = new QTimer(card);
        batches->setInterval(0);
        connect(batches, &QTimer::timeout, card, [batches, addTiles] {
            if (!addTiles(kTileBatch)) {
                // Stopped before the deferred deletion, so that it does not fire again while it
                // waits to be deleted.
                batches->stop();
                batches->deleteLater();
            }
        });
        // After the first frame, which they would hold back; a page that is
        // not on screen starts them a little later.
        new StartOnPaint(card, batches);
        // Bound to the timer, so it lapses if the batches are finished and the timer deleted
        // before the delay is over.
        QTimer::singleShot(kBatchFallbackMs, batches, [batches] {
            if (!batches->isActive())
                batches->start();
        });
    }
    return m_viewCard;
}

// Unlike the item list, this one has no cap and no batches: the tiles are all built before the
// card is returned. m_matchingItems is left as the last item list set it.
QWidget *PrecosOperacionalScreen::buildPromotionsView(const QList<detail::StoreOption> &options,
                                                      const QSet<QString> &open)
{
    const std::optional<StorePrices> selected = detail::selectedStore(options, m_selectedStoreKey);
    const QList<PricePromotion> promotions =
        detail::filteredPromotions(m_inputs.data.promotions, selected, m_searchText);
    m_viewCard = new OperacionalSectionCard(
        QStringLiteral("Promoções"),
        QStringLiteral("Produtos, preço promocional e status por filial"),
        QStringLiteral("local_offer"),
        new detail::CountBadge(promotions.size()));
    m_viewCard->setObjectName(QStringLiteral("promotionsViewCard"));
    if (promotions.isEmpty()) {
        m_viewCard->bodyLayout()->addWidget(makeOperacionalEmptyState(
            QStringLiteral("Nenhuma promoção vigente encontrada."), QStringLiteral("local_offer")));
        return m_viewCard;
    }
    for (const PricePromotion &promotion : promotions) {
        auto *tile = new detail::PromotionTile(promotion);
        if (open.contains(tile->key()))
            tile->setExpanded(true, false);
        // The promotion is captured by value because the list it comes from ends with this
        // function. The page is the receiver, so the connection goes with it and needs no guard of
        // its own.
        connect(tile,
                &detail::PromotionTile::statusChangeRequested,
                this,
                [this, promotion](bool active) { _changePromotionStatus(active, promotion); });
        connect(tile,
                &detail::PromotionTile::productEditRequested,
                this,
                [this, promotion](const PromotionProduct &product) {
                    _editPromotionProductPrice(product, promotion);
                });
        m_viewCard->bodyLayout()->addWidget(tile);
    }
    return m_viewCard;
}

// Without an owner from outside the page stands in, and outcomes are then reported only while the
// page exists.
QObject &PrecosOperacionalScreen::dialogOwner()
{
    return m_inputs.dialogOwner ? *m_inputs.dialogOwner : *this;
}

// Opens the dialog and prepares what follows a submitted amount: `draftFor` turns it into a
// request, the request is sent, and the tracker records it only once it has succeeded.
void PrecosOperacionalScreen::openPriceDialog(const PriceDialogContent &content,
                                              std::function<PriceChangeDraft(double)> draftFor,
                                              const QString &storeName,
                                              const QString &promotionDescription,
                                              const QString &success)
{
    QObject &owner = dialogOwner();
    auto *dialog = new PriceChangeDialog(content, this, owner);
    // Only values from here on: the page may be gone when the amount comes.
    const auto request = m_inputs.callbacks.requestPriceChange;
    const std::shared_ptr<PriceRequestTracker> tracker = m_inputs.priceRequests;
    // May be null by the time the amount is submitted; sendWriteBack then sends the request all
    // the same and shows no notice.
    const QPointer<QWidget> window(this->window());
    QObject *context = &owner; // the connection runs only while it lives
    connect(dialog,
            &PriceChangeDialog::submitted,
            context,
            [request,
             tracker,
             window,
             context,
             draftFor = std::move(draftFor),
             storeName,
             promotionDescription,
             success](double price) {
                // With no callback to send through, the submitted amount is dropped and nothing is
                // recorded.
                if (!request)
                    return;
                const PriceChangeDraft draft = draftFor(price);
                sendWriteBack(request(draft), *context, window, success, [=] {
                    if (tracker)
                        tracker->recordPriceChange(draft, storeName, promotionDescription);
                });
            });
    dialog->open(dialog->field());
    // With the text selected, the first key typed replaces the amount the field starts with.
    dialog->field()->selectAll();
}

// The draft's old price is the one held when the dialog opened, because the product is copied into
// the lambda; a refresh in between does not change it. A regular price has no promotion id.
void PrecosOperacionalScreen::_editProductPrice(const StoreProductPrice &product,
                                                const StorePrices &store)
{
    const QString storeId = storeIdForRequest(store);
    openPriceDialog(
        PriceDialogContent::regular(product, store),
        [storeId, product](double price) {
            return PriceChangeDraft{storeId,
                                    product.productId,
                                    product.productCode,
                                    product.productName,
                                    product.currentPrice,
                                    price,
                                    QStringLiteral("regular"),
                                    std::nullopt};
        },
        store.storeName,
        {},
        QStringLiteral("Alteração de preço enviada para processamento."));
}

// Here the old price is the promotional one, and the store id is taken from the promotion itself,
// with its id, so that the request names the promotion being changed.
void PrecosOperacionalScreen::_editPromotionProductPrice(const PromotionProduct &product,
                                                         const PricePromotion &promotion)
{
    openPriceDialog(
        PriceDialogContent::promotional(product, promotion),
        [promotion, product](double price) {
            return PriceChangeDraft{promotion.storeId,
                                    product.productId,
                                    product.productCode,
                                    product.productName,
                                    product.promotionPrice,
                                    price,
                                    QStringLiteral("promotion"),
                                    promotion.promotionId};
        },
        promotion.storeName,
        promotion.description,
        QStringLiteral("Alteração do preço promocional enviada."));
}

// Sends at once, without a dialog.
void PrecosOperacionalScreen::_changePromotionStatus(bool active, const PricePromotion &promotion)
{
    if (!m_inputs.callbacks.requestPromotionStatusChange)
        return;
    const PromotionStatusChangeDraft draft{promotion.storeId, promotion.promotionId, active};
    const std::shared_ptr<PriceRequestTracker> tracker = m_inputs.priceRequests;
    // Copied because `promotion` refers to a value held by the tile's connection, which may be
    // gone when the answer comes.
    const QString storeName = promotion.storeName;
    const QString description = promotion.description;
    sendWriteBack(m_inputs.callbacks.requestPromotionStatusChange(draft),
                  dialogOwner(),
                  window(),
                  active ? QStringLiteral("Ativação da promoção enviada.")
                         : QStringLiteral("Desativação da promoção enviada."),
                  [tracker, draft, storeName, description] {
                      if (tracker)
                          tracker->recordPromotionStatusChange(draft, storeName, description);
                  });
}

DashboardOperacionalScreen::DashboardOperacionalScreen(const DashboardPageContext &context,
                                                       QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("dashboardOperacionalScreen"));
    PrecosOperacionalScreen::Inputs inputs;
    // The context must hold data here: the pointer is followed without a check.
    inputs.data = context.data->operacional.precos;
    inputs.stores = context.selectedStores();
    inputs.year = context.endDate.isValid() ? context.endDate.year() : 0;
    inputs.callbacks = context.callbacks;
    inputs.priceRequests = context.priceRequests;
    inputs.productPhotos = context.productPhotos;
    inputs.choices = context.choices;
    inputs.dialogOwner = context.dialogOwner;
    // Kept for refreshData to compare with, and copied before `inputs` is moved into the page.
    m_stores = inputs.stores;
    m_endDate = context.endDate;
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_precos = new PrecosOperacionalScreen(std::move(inputs), this);
    layout->addWidget(m_precos);
}

// Stores and year are fixed when the page is built, so data for another selection or end date is
// refused: false leaves the page untouched, and the caller needs a new one. Otherwise only the
// prices are taken from the context; its callbacks and shared objects stay those of the
// construction.
bool DashboardOperacionalScreen::refreshData(const DashboardPageContext &context)
{
    if (context.selectedStores() != m_stores || context.endDate != m_endDate)
        return false;
    m_precos->refreshPrices(context.data->operacional.precos);
    return true;
}

} // namespace orvex

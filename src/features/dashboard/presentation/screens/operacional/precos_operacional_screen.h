#pragma once

#include "orvex/orvex_app_export.h"

#include "features/dashboard/domain/dashboard_store.h"
#include "features/dashboard/domain/price_data.h"
#include "features/dashboard/presentation/dashboard_page_context.h"
#include "features/dashboard/presentation/screens/operacional/price_items.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class QAbstractButton;
class QLabel;
class QProgressBar;
class QTimer;
class QVBoxLayout;

namespace orvex {

class OperacionalSectionCard;
class PrecosFiltersCard;
class PriceRequestPanel;
class SegmentedSelector;

namespace detail {
class ItemViewTile;
class PromotionTile;
} // namespace detail

// The prices page: find an item by code, barcode or description across the
// selected stores, see its price, costs and stock in each of them, ask for a
// new price, and browse the promotions in force. It starts from the
// summary's prices and refines them with the item search, sent again 350 ms
// after the last keystroke while the list follows every keystroke at once.
class ORVEX_APP_EXPORT PrecosOperacionalScreen : public QWidget
{
    Q_OBJECT
public:
    enum class PriceView { products, promotions };

    struct ORVEX_APP_EXPORT Inputs
    {
        PriceDashboardData data;
        QList<DashboardStore> stores; // selected in the shell, in its order
        int year = 0;                 // of the period's last day
        DashboardPageCallbacks callbacks;
        std::shared_ptr<PriceRequestTracker> priceRequests;
        std::shared_ptr<ProductPhotoLoader> productPhotos;
        // Where the page keeps its filters across the shell's reloads; none
        // starts every build from the defaults.
        std::shared_ptr<DashboardPageChoices> choices;
    };

    static constexpr int kMaxTiles = 300;
    // Built with the page: more than a tall window shows of closed tiles.
    static constexpr int kFirstTiles = 24;
    // Built per turn of the event loop once the page is painted, or after
    // kBatchFallbackMs when it is not on screen.
    static constexpr int kTileBatch = 40;
    static constexpr int kBatchFallbackMs = 40;
    static constexpr int kSearchDebounceMs = 350;
    static const QString kSearchFailed;
    static const QString kSendFailed;

    explicit PrecosOperacionalScreen(Inputs inputs, QWidget *parent = nullptr);
    ~PrecosOperacionalScreen() override;

    PrecosFiltersCard *filters() const { return m_filters; }
    SegmentedSelector *viewSelector() const { return m_viewSelector; }
    QAbstractButton *itemsViewButton() const;
    QAbstractButton *promotionsViewButton() const;
    OperacionalSectionCard *viewCard() const { return m_viewCard; }
    PriceRequestPanel *requestPanel() const { return m_requestPanel; }
    QList<detail::ItemViewTile *> itemTiles() const;
    QList<detail::PromotionTile *> promotionTiles() const;

    QString searchText() const { return m_searchText; }
    bool resaleOnly() const { return m_resaleOnly; }
    bool isSearching() const { return m_isSearching; }
    std::optional<QString> searchError() const { return m_searchError; }
    PriceView view() const { return m_view; }
    // Every item matching the filters, not only the tiles shown.
    qsizetype matchingItemCount() const { return m_matchingItems; }

    void _onSearchChanged(const QString &text);
    void _onResaleOnlyChanged(bool value);
    void _refreshRemoteItems();
    void _editProductPrice(const StoreProductPrice &product, const StorePrices &store);
    void _editPromotionProductPrice(const PromotionProduct &product,
                                    const PricePromotion &promotion);
    void _changePromotionStatus(bool active, const PricePromotion &promotion);

private:
    void _runRemoteItemSearch(const QString &query);
    const QList<StorePrices> &source() const;
    detail::PriceFilter filter() const;
    void setView(PriceView view);
    void rememberFilters() const;
    void showSearchState();
    void rebuildView();
    // Both take the "Filial" choice's options that the rebuild worked out.
    QWidget *buildItemsView(const QList<detail::StoreOption> &options);
    QWidget *buildPromotionsView(const QList<detail::StoreOption> &options);
    // Sends a write-back; its outcome is told at the foot of the window even
    // when the reload that follows a success has replaced this page.
    void send(QFuture<void> request, const QString &success, std::function<void()> onSuccess);

    Inputs m_inputs;
    int m_year;
    QString m_searchText;
    QString m_selectedStoreKey;
    PriceView m_view = PriceView::products;
    std::optional<QList<StorePrices>> m_remoteStorePrices;
    bool m_isSearching = false;
    std::optional<QString> m_searchError;
    quint64 m_searchGeneration = 0;
    bool m_resaleOnly = true;
    qsizetype m_matchingItems = 0;

    QTimer *m_searchDebounce;
    PrecosFiltersCard *m_filters;
    QProgressBar *m_progress;
    QLabel *m_errorLabel;
    PriceRequestPanel *m_requestPanel = nullptr;
    SegmentedSelector *m_viewSelector;
    QVBoxLayout *m_viewHost;
    QPointer<QWidget> m_viewWidget;
    OperacionalSectionCard *m_viewCard = nullptr;
};

// Page 5: the prices page on the summary's operational prices.
class ORVEX_APP_EXPORT DashboardOperacionalScreen : public QWidget
{
    Q_OBJECT
public:
    explicit DashboardOperacionalScreen(const DashboardPageContext &context,
                                        QWidget *parent = nullptr);
    PrecosOperacionalScreen *precos() const { return m_precos; }

private:
    PrecosOperacionalScreen *m_precos;
};

} // namespace orvex

/*
 * Drives the whole price screen offscreen or on a display, from typed filter text to the drafts it
 * hands to its callbacks. A hand-operated backend records those calls and leaves each search
 * pending until a test answers it, which makes the order of answers controllable. Most tests build
 * the screen with makeScreen(), settle its first search when later ones are to be counted, then
 * act on the widgets and compare tiles, dialogs, notices and recorded drafts. The request tracker
 * and the page choices live outside the screen, so a second screen in the same test sees what the
 * first left behind.
 */
#include "features/dashboard/presentation/screens/operacional/precos_operacional_screen.h"

#include "core/formatters/number_formatters.h"
#include "core/network/api_exception.h"
#include "core/theme/app_theme.h"
#include "core/ui/foot_notice.h"
#include "features/dashboard/domain/price_request_tracker.h"
#include "features/dashboard/presentation/screens/operacional/item_tables.h"
#include "features/dashboard/presentation/screens/operacional/item_view_tile.h"
#include "features/dashboard/presentation/screens/operacional/money_input.h"
#include "features/dashboard/presentation/screens/operacional/operacional_section_card.h"
#include "features/dashboard/presentation/screens/operacional/precos_filters_card.h"
#include "features/dashboard/presentation/screens/operacional/price_change_dialog.h"
#include "features/dashboard/presentation/screens/operacional/price_request_panel.h"
#include "features/dashboard/presentation/screens/operacional/promotions_view.h"
#include "support/screenshot.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPromise>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>
#include <deque>
#include <memory>

using namespace orvex;

namespace {

// Derives the cost figures from the price, so a price of 10 gives cost 7, average cost 6.8 and
// last purchase 6.6. The code and barcode are built from the id, so distinct ids give distinct
// products.
StoreProductPrice product(const QString &id, const QString &name, double price = 10)
{
    StoreProductPrice p;
    p.productId = id;
    p.productName = name;
    p.productCode = QStringLiteral("C") + id;
    p.barcode = QStringLiteral("7890000") + id;
    p.unit = QStringLiteral("UN");
    p.currentPrice = price;
    p.costPrice = price * 0.7;
    p.averageCost = price * 0.68;
    p.stockBalance = 42;
    // Resale goods, which stay listed while the resale switch is on; sampleData() overrides both
    // type fields for the one product that has to disappear.
    p.productTypeCode = QStringLiteral("01");
    p.productTypeName = QStringLiteral("MERCADORIA PARA REVENDA");
    p.lastSalePrice = price;
    p.lastSaleDate = QDateTime(QDate(2025, 3, 7), QTime(10, 0));
    p.lastPurchaseDate = QDateTime(QDate(2025, 3, 1), QTime(7, 30));
    p.lastPurchaseDocument = QStringLiteral("NF 88213");
    p.lastPurchaseQuantity = 48;
    p.lastPurchasePrice = price * 0.66;
    p.lastSupplier = QStringLiteral("Distribuidora Aurora Ltda");
    // The months fall in 2025, the same year the screens here are given as input.
    p.monthlyMovements = {{2025, 1, 120, 98}, {2025, 2, 96, 101}, {2025, 3, 48, 30}};
    return p;
}

StorePrices store(const QString &id, const QString &name, QList<StoreProductPrice> products)
{
    StorePrices s;
    s.storeId = id;
    s.storeName = name;
    s.products = std::move(products);
    return s;
}

DashboardStore dashboardStore(const QString &id, const QString &name)
{
    DashboardStore s;
    s.id = id;
    s.code = id;
    s.tradeName = name;
    return s;
}

// Builds a promotion of store 1 with the given number of products, each at a standard price of 10
// and an offer price of 8. The type decides later whether the screen lets the user change it.
PricePromotion promotion(const QString &id, const QString &type, int products)
{
    PricePromotion p;
    p.promotionId = id;
    p.storeId = QStringLiteral("1");
    p.storeName = QStringLiteral("1 - Centro");
    p.description = QStringLiteral("Ofertas da semana ") + id;
    p.type = type;
    p.productCount = products;
    // An invalid QTime next to a valid date makes QDateTime use midnight.
    p.startDate = QDateTime(QDate(2025, 3, 1), QTime());
    p.endDate = QDateTime(QDate(2025, 3, 15), QTime());
    for (int i = 0; i < products; ++i)
        p.products.append({QString::number(100 + i),
                           QStringLiteral("P%1").arg(i),
                           QStringLiteral("Produto em oferta %1").arg(i),
                           10,
                           8,
                           {},
                           {}});
    return p;
}

// Callbacks whose answers the test gives by hand.
struct Backend
{
    // One search as the screen sent it, with the promise that will answer it. QPromise can't be
    // copied, so it sits behind a shared pointer that both the entry and the callback can hold.
    struct Search
    {
        QString query;
        bool resaleOnly;
        std::shared_ptr<QPromise<QList<StorePrices>>> promise;
    };
    // Kept in the order sent, so index 0 is the oldest. Removing an entry whose promise is
    // unfinished cancels its future, as QPromise does on destruction.
    std::deque<Search> searches;
    QList<PriceChangeDraft> priceChanges;
    QList<PromotionStatusChangeDraft> statusChanges;
    // When set, price and promotion requests fail with this exception. Searches ignore it and are
    // failed one by one through fail().
    std::optional<ApiException> failWith;

    // The lambdas capture this object's address, so it must outlive any screen that holds them and
    // must not move. Assigning a fresh Backend into the same member, as init() does, keeps the
    // address.
    DashboardPageCallbacks callbacks()
    {
        DashboardPageCallbacks c;
        c.searchItemPrices = [this](const QString &query, bool resaleOnly) {
            auto promise = std::make_shared<QPromise<QList<StorePrices>>>();
            // Started but not finished: the screen sees a running search until reply() or fail()
            // ends it.
            promise->start();
            searches.push_back({query, resaleOnly, promise});
            return promise->future();
        };
        c.requestPriceChange = [this](const PriceChangeDraft &draft) {
            priceChanges.append(draft);
            return answer();
        };
        c.requestPromotionStatusChange = [this](const PromotionStatusChangeDraft &draft) {
            statusChanges.append(draft);
            return answer();
        };
        return c;
    }

    // Returns a future that is already finished, failed or not, so nothing has to be answered by
    // hand. The failure is read at the moment of the call, so it can be set at any time before the
    // request is sent.
    QFuture<void> answer()
    {
        QPromise<void> promise;
        promise.start();
        if (failWith)
            promise.setException(std::make_exception_ptr(*failWith));
        // The exception has to be stored before this, since a finished future takes no more
        // reports. Without finish(), the local promise would cancel the future when it goes out of
        // scope.
        promise.finish();
        return promise.future();
    }

    // Delivers the store list as one single result, not one result per store, then finishes the
    // future.
    static void reply(const Search &search, const QList<StorePrices> &result)
    {
        search.promise->addResult(result);
        search.promise->finish();
    }
    static void fail(const Search &search, std::exception_ptr failure)
    {
        search.promise->setException(std::move(failure));
        search.promise->finish();
    }
};

// Two stores with five product rows that make four distinct products: the rice is sold in both
// stores and shares one tile. Three tiles remain with the resale switch on, four with it off.
// Coffee must stay the first product of the first store, because the dialog tests pick it by
// position.
PriceDashboardData sampleData()
{
    PriceDashboardData data;
    StoreProductPrice cafe =
        product(QStringLiteral("1"), QStringLiteral("Café Torrado Serra 500g"), 18.9);
    StoreProductPrice arroz =
        product(QStringLiteral("2"), QStringLiteral("Arroz Branco Tipo 1 5kg"), 27.5);
    // A price change still waiting, which the stores table shows beside the current price.
    arroz.pendingPrice = 25.9;
    StoreProductPrice feijao =
        product(QStringLiteral("3"), QStringLiteral("Feijão Carioca 1kg"), 8.49);
    StoreProductPrice limpeza =
        product(QStringLiteral("4"), QStringLiteral("Detergente de uso interno"), 3);
    limpeza.productTypeCode = QStringLiteral("02");
    limpeza.productTypeName = QStringLiteral("MATERIAL DE USO E CONSUMO");
    // Copied so that it keeps the id and name of the first store's rice, which puts both rows in
    // one tile. Only the price differs, and the pending change is dropped so that one row has it
    // and the other doesn't.
    StoreProductPrice arrozBairro = arroz;
    arrozBairro.currentPrice = 26.9;
    arrozBairro.pendingPrice.reset();
    data.storePrices = {
        store(QStringLiteral("1"), QStringLiteral("1 - Centro"), {cafe, arroz, feijao, limpeza}),
        store(QStringLiteral("2"), QStringLiteral("2 - Bairro"), {arrozBairro})};
    // The first can be switched and edited on the screen, the second is read-only; the promotion
    // tests address them by this order.
    data.promotions = {promotion(QStringLiteral("10"), QStringLiteral("NR"), 3),
                       promotion(QStringLiteral("11"), QStringLiteral("ENCARTE"), 2)};
    return data;
}

QStringList tileTitles(const PrecosOperacionalScreen &screen)
{
    QStringList titles;
    for (const detail::ItemViewTile *tile : screen.itemTiles())
        titles.append(tile->header()->title());
    return titles;
}

// The notice at the foot of the window while it is up.
FootNotice *notice(QWidget *window)
{
    // A null result covers both a window without a notice and one whose notice is hidden, so
    // callers can simply poll with QTRY_VERIFY.
    FootNotice *shown = FootNotice::of(window);
    return shown && !shown->isHidden() ? shown : nullptr;
}

} // namespace

class TestPrecosOperacionalScreen : public QObject
{
    Q_OBJECT

private:
    Backend m_backend;
    // Held by the test and not by the screen, so requests stay recorded when one screen is
    // destroyed and the next is built.
    std::shared_ptr<PriceRequestTracker> m_tracker;
    std::shared_ptr<DashboardPageChoices> m_choices;

    // Builds and shows a screen without a parent, which makes it its own window; dialogs and
    // notices are therefore looked up through screen->window(). The caller owns it, and its first
    // search is still unanswered on return. Passing a single store gives the tiles the layout with
    // a price button.
    std::unique_ptr<PrecosOperacionalScreen>
    makeScreen(PriceDashboardData data = sampleData(),
               QList<DashboardStore> stores = {dashboardStore("1", "Centro"),
                                               dashboardStore("2", "Bairro")},
               int width = 1100)
    {
        PrecosOperacionalScreen::Inputs inputs;
        inputs.data = std::move(data);
        inputs.stores = std::move(stores);
        inputs.year = 2025;
        inputs.callbacks = m_backend.callbacks();
        inputs.priceRequests = m_tracker;
        inputs.choices = m_choices;
        auto screen = std::make_unique<PrecosOperacionalScreen>(std::move(inputs));
        screen->resize(width, 900);
        screen->show();
        return screen;
    }

    // The first search every page sends, with an empty text.
    void answerFirstSearch(const QList<StorePrices> &result = {})
    {
        // The search isn't sent while the screen is being built, so this waits for it. The exact
        // count of 1 also shows that no second search has slipped in.
        QTRY_COMPARE(m_backend.searches.size(), size_t(1));
        QCOMPARE(m_backend.searches.front().query, QString());
        QCOMPARE(m_backend.searches.front().resaleOnly, true);
        // An empty list stands for a failed search here, not for an answer without matches; the
        // screen then keeps the summary's products.
        if (result.isEmpty())
            Backend::fail(m_backend.searches.front(),
                          std::make_exception_ptr(ApiException(QStringLiteral("fora do ar"))));
        else
            Backend::reply(m_backend.searches.front(), result);
        // Later counts start again from 0. The events are processed so that the answer has reached
        // the screen before the test goes on.
        m_backend.searches.clear();
        QCoreApplication::processEvents();
    }

private slots:
    void initTestCase()
    {
        // Runs once before the tests, so that each screen is built with the fonts and theme
        // already in place.
        AppTheme::installFonts();
        AppTheme::light().applyTo(*qApp);
    }

    void init()
    {
        // Gives each test an empty backend, tracker and set of choices; otherwise a filter or
        // request from one test would show up in the next.
        m_backend = Backend();
        m_tracker = std::make_shared<PriceRequestTracker>();
        m_choices = std::make_shared<DashboardPageChoices>();
    }

    void typingFiltersAtOnceAndSearchesOnceAfterThePause()
    {
        auto screen = makeScreen();
        answerFirstSearch(sampleData().storePrices);
        QCOMPARE(tileTitles(*screen).size(), 3); // the use-and-consumption product is hidden

        // Upper case and no accent on purpose: "CAFE" has to find "Café". The tiles are compared
        // right after the keys, without waiting, because local filtering doesn't depend on a
        // search.
        QTest::keyClicks(screen->filters()->searchField(), QStringLiteral("CAFE"));
        QCOMPARE(tileTitles(*screen), QStringList{QStringLiteral("Café Torrado Serra 500g")});
        QTest::qWait(200); // shorter than the pause before a search: none is sent yet
        QCOMPARE(m_backend.searches.size(), size_t(0));
        // One search for four keystrokes, carrying the full text, shows that each key restarts the
        // pause.
        QTRY_COMPARE(m_backend.searches.size(), size_t(1));
        QCOMPARE(m_backend.searches.front().query, QStringLiteral("CAFE"));
        QVERIFY(screen->isSearching());
        QVERIFY(screen->findChild<QWidget *>(QStringLiteral("priceSearchProgress"))->isVisible());
    }

    void aStaleAnswerNeverOverwritesANewerOne()
    {
        auto screen = makeScreen();
        answerFirstSearch(sampleData().storePrices);
        QTest::keyClicks(screen->filters()->searchField(), QStringLiteral("arr"));
        QTRY_COMPARE(m_backend.searches.size(), size_t(1));
        // Typed while "arr" is still unanswered, so two searches are open: index 0 for "arr" and
        // index 1 for "arroz".
        QTest::keyClicks(screen->filters()->searchField(), QStringLiteral("oz"));
        QTRY_COMPARE(m_backend.searches.size(), size_t(2));

        StoreProductPrice newer =
            product(QStringLiteral("9"), QStringLiteral("Arroz Integral Novo"));
        // The newer search is answered first. Both product names contain "arroz", so the local
        // filter would let either through and only dropping the late answer keeps "Arroz Velho"
        // away.
        Backend::reply(m_backend.searches.at(1), {store("1", "1 - Centro", {newer})});
        QTRY_COMPARE(tileTitles(*screen), QStringList{QStringLiteral("Arroz Integral Novo")});
        Backend::reply(m_backend.searches.at(0),
                       {store("1", "1 - Centro", {product("8", "Arroz Velho")})});
        QTest::qWait(20); // the stale answer is dropped, not shown a turn later
        QCOMPARE(tileTitles(*screen), QStringList{QStringLiteral("Arroz Integral Novo")});
        QVERIFY(!screen->isSearching());

        // Nor does the failure of a stale search show.
        QTest::keyClicks(screen->filters()->searchField(), QStringLiteral(" i"));
        QTRY_COMPARE(m_backend.searches.size(), size_t(3));
        // The text is now "arroz in", which outdates the search for "arroz i" even though the next
        // one is still waiting for its pause.
        QTest::keyClicks(screen->filters()->searchField(), QStringLiteral("n"));
        Backend::fail(m_backend.searches.at(2),
                      std::make_exception_ptr(ApiException("fora do ar")));
        QTest::qWait(20); // nor is it shown a turn later
        QVERIFY(!screen->searchError());
    }

    void resaleOnlySearchesAgainAtOnce()
    {
        auto screen = makeScreen();
        answerFirstSearch(sampleData().storePrices);
        QTest::mouseClick(screen->filters()->resaleSwitch(), Qt::LeftButton);
        QCOMPARE(screen->resaleOnly(), false);
        QVERIFY(!screen->filters()->resaleSwitch()->isChecked());
        // Compared without waiting: unlike typing, the switch sends its search within the click
        // itself.
        QCOMPARE(m_backend.searches.size(), size_t(1));
        QCOMPARE(m_backend.searches.front().resaleOnly, false);
        // The summary's products, filtered locally with the new setting, until the answer.
        QCOMPARE(tileTitles(*screen).size(), 4);
    }

    void failedSearchesSayWhy_data()
    {
        QTest::addColumn<bool>("apiFailure");
        QTest::addColumn<QString>("message");
        // The message of an ApiException is shown word for word; any other exception gives the
        // fixed text, so "boom" must not reach the user.
        QTest::newRow("API error") << true << QStringLiteral("Servico indisponivel.");
        QTest::newRow("other failure")
            << false << QStringLiteral("Nao foi possivel buscar os itens.");
    }

    void failedSearchesSayWhy()
    {
        QFETCH(bool, apiFailure);
        QFETCH(QString, message);
        auto screen = makeScreen();
        QTRY_COMPARE(m_backend.searches.size(), size_t(1));
        Backend::fail(m_backend.searches.front(),
                      apiFailure ? std::make_exception_ptr(ApiException(message))
                                 : std::make_exception_ptr(std::runtime_error("boom")));
        // The label is looked up before the failure has been handled, so it has to exist from the
        // start and merely be hidden.
        auto *error = screen->findChild<QLabel *>(QStringLiteral("priceSearchError"));
        QTRY_VERIFY(error->isVisible());
        QCOMPARE(error->text(), message);
        QCOMPARE(tileTitles(*screen).size(), 3); // back to the summary's products
    }

    void showsAtMostThreeHundredTilesAndCountsAll()
    {
        QList<StoreProductPrice> many;
        // One more than the 300 tiles shown. Numbers are padded to three digits so that text order
        // equals number order; unpadded, "Produto 10" would sort before "Produto 2".
        for (int i = 0; i < 301; ++i)
            many.append(product(QString::number(i),
                                QStringLiteral("Produto %1").arg(i, 3, 10, QLatin1Char('0'))));
        PriceDashboardData data;
        data.storePrices = {store("1", "1 - Centro", many)};
        auto screen = makeScreen(data, {dashboardStore("1", "Centro")});
        // The count is there at once; the tiles below the window follow in
        // batches, in the list's order.
        QCOMPARE(screen->matchingItemCount(), 301);
        // Index 300 is the item left out, so the last title is "Produto 299" while the count and
        // badge still say 301.
        QTRY_COMPARE(screen->itemTiles().size(), 300);
        const QStringList titles = tileTitles(*screen);
        QCOMPARE(titles.first(), QStringLiteral("Produto 000"));
        QCOMPARE(titles.last(), QStringLiteral("Produto 299"));
        QVERIFY(std::is_sorted(titles.cbegin(), titles.cend()));
        auto *card = screen->viewCard();
        QCOMPARE(card->subtitle(),
                 QStringLiteral("301 itens encontrados - Todas as filiais selecionadas"));
        // The cast is unchecked, so it holds only as long as this card's badge really is a
        // CountBadge.
        QCOMPARE(static_cast<detail::CountBadge *>(card->badge())->text(), QStringLiteral("301"));
    }

    void aSearchWhileTilesAreComingShowsOnlyItsMatches()
    {
        QList<StoreProductPrice> many;
        for (int i = 0; i < 200; ++i)
            many.append(product(QString::number(i),
                                QStringLiteral("Produto %1").arg(i, 3, 10, QLatin1Char('0'))));
        PriceDashboardData data;
        data.storePrices = {store("1", "1 - Centro", many)};
        auto screen = makeScreen(data, {dashboardStore("1", "Centro")});
        // Confirms the starting point: some tiles are still to come when the typing begins,
        // otherwise the test would prove nothing about interrupted batches.
        QVERIFY(screen->itemTiles().size() < 200);
        QTest::keyClicks(screen->filters()->searchField(), QStringLiteral("produto 19"));
        // Names such as "Produto 019" and "Produto 119" contain 19 but not "produto 19", so they
        // must not be counted, nor may leftovers of the interrupted batches appear.
        QTRY_COMPARE(tileTitles(*screen).size(), 10); // 190 to 199
        QCOMPARE(tileTitles(*screen).first(), QStringLiteral("Produto 190"));
    }

    void aMultiStoreTileBuildsItsTablesOnlyWhenOpened()
    {
        auto screen = makeScreen();
        detail::ItemViewTile *arroz = nullptr;
        for (detail::ItemViewTile *tile : screen->itemTiles())
            if (tile->header()->title().startsWith(QLatin1String("Arroz")))
                arroz = tile;
        QVERIFY(arroz);
        // No body exists while the tile is closed, which saves building tables for tiles nobody
        // opens. The header has no price button either, since with two stores it wouldn't be clear
        // which price it means.
        QVERIFY(!arroz->body());
        QVERIFY(arroz->findChildren<QTableView *>().isEmpty());
        QVERIFY(arroz->header()->subtitleTexts().contains(QStringLiteral("2 filiais")));
        QVERIFY(!arroz->header()->chip());

        // The point is in the header's own coordinates.
        QTest::mouseClick(arroz->header(), Qt::LeftButton, {}, QPoint(200, 20));
        QVERIFY(arroz->isExpanded());
        auto *table = arroz->findChild<QTableView *>(QStringLiteral("itemStoresTable"));
        QVERIFY(table);
        QCOMPARE(table->model()->rowCount(), 2);
        auto *model = static_cast<detail::ItemStoresModel *>(table->model());
        // The column is looked up through the model, so the test doesn't depend on the order of
        // the columns.
        const int price = model->columnOf(detail::ItemStoresModel::Column::Price);
        // The first row is the store with a pending change, 27.50 to 25.90, and shows both prices
        // in one cell; the second has none and shows just its price.
        QCOMPARE(model->index(0, price).data().toString(),
                 QStringLiteral(" R$ 27,50 Alterar para R$ 25,90"));
        QCOMPARE(model->index(1, price).data().toString(), QStringLiteral(" R$ 26,90"));
        // The month table arrives after the stores table, so it needs a wait where the other
        // didn't.
        QTRY_VERIFY(arroz->findChild<QTableView *>(QStringLiteral("monthlyMovementTable")));
        QCOMPARE(table->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    }

    void regularPriceDialogRefusesBadInputAndSendsTheAmount()
    {
        auto screen = makeScreen(sampleData(), {dashboardStore("1", "Centro")});
        // Starts at the first tile so that the pointer is valid even if the search finds nothing;
        // the check after the loop then fails with the list of titles instead of crashing.
        detail::ItemViewTile *cafe = screen->itemTiles().first();
        for (detail::ItemViewTile *tile : screen->itemTiles())
            if (tile->header()->title().startsWith(QStringLiteral("Café")))
                cafe = tile;
        QVERIFY2(cafe->header()->title().startsWith(QStringLiteral("Café")),
                 qPrintable(tileTitles(*screen).join('|')));
        QVERIFY(cafe->header()->chip());
        QCOMPARE(cafe->header()->chip()->text(), QStringLiteral("Alterar preço"));
        // The dialog must open without blocking, because mouseClick() returns only after the
        // button's handler has.
        QTest::mouseClick(cafe->header()->chip(), Qt::LeftButton);
        auto *dialog = screen->window()->findChild<PriceChangeDialog *>();
        QVERIFY(dialog);
        QCOMPARE(dialog->field()->text(), QStringLiteral("18,90"));
        auto *send = dialog->findChild<QAbstractButton *>(QStringLiteral("priceDialogSend"));

        // Two kinds of refusal: "abc" and "1.2.3" are no amounts at all, while "0" and "-5" parse
        // but aren't valid prices. In each case the dialog stays open with the typed text
        // untouched.
        for (const QString &bad : {QStringLiteral("abc"),
                                   QStringLiteral("0"),
                                   QStringLiteral("-5"),
                                   QStringLiteral("1.2.3")}) {
            dialog->field()->setText(bad);
            QTest::mouseClick(send, Qt::LeftButton);
            QVERIFY2(dialog->isVisible(), qPrintable(bad));
            QCOMPARE(dialog->field()->text(), bad);
            QVERIFY(dialog->error()->isVisibleTo(dialog));
        }
        // Refers to the last text of the loop, "1.2.3", which is why the message is the one for
        // something that isn't an amount.
        QCOMPARE(dialog->error()->text(), PriceChangeDialog::kNotAnAmount);
        QVERIFY(m_backend.priceChanges.isEmpty());

        // The dot has to be read as a decimal point, giving 12.9 and not 1290. Against 18.9 this
        // is still close enough to go out without a confirmation.
        dialog->field()->setText(QStringLiteral("R$ 12.90"));
        QTest::mouseClick(send, Qt::LeftButton);
        QCOMPARE(m_backend.priceChanges.size(), 1);
        const PriceChangeDraft &sent = m_backend.priceChanges.first();
        QCOMPARE(sent.requestedPrice, 12.9);
        QCOMPARE(sent.currentPrice, 18.9);
        QCOMPARE(sent.storeId, QStringLiteral("1"));
        QCOMPARE(sent.source, QStringLiteral("regular"));
        // A regular change carries no promotion id; together with the source it is what tells the
        // two kinds of draft apart.
        QVERIFY(!sent.promotionId);
        QTRY_VERIFY(notice(screen->window()));
        QCOMPARE(notice(screen->window())->text(),
                 QStringLiteral("Alteração de preço enviada para processamento."));
        // The request enters the tracker only once it has been accepted, so this is checked after
        // the notice.
        QCOMPARE(m_tracker->requests().size(), 1);
        QCOMPARE(m_tracker->requests().first().state, TrackedPriceRequest::State::Sent);
    }

    void farOffPriceIsSentOnlyWhenConfirmed()
    {
        auto screen = makeScreen(sampleData(), {dashboardStore("1", "Centro")});
        // Opens the dialog directly, without going through a tile. The arguments are parts of
        // temporaries that die at the end of this statement, so the dialog can't hold on to
        // references to them.
        screen->_editProductPrice(sampleData().storePrices.first().products.first(),
                                  sampleData().storePrices.first());
        auto *dialog = screen->window()->findChild<PriceChangeDialog *>();
        QVERIFY(dialog);
        const double current = sampleData().storePrices.first().products.first().currentPrice;
        // Selects the pre-filled "18,90" so that the typed text replaces it; otherwise the digits
        // would be added to the old price.
        QTest::keyClick(dialog->field(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(dialog->field(), operacional::moneyFieldText(current * 10));
        // Ten times the price, 189.00 against 18.90, makes the first Return only ask the question
        // and send nothing.
        QTest::keyClick(dialog->field(), Qt::Key_Return);
        auto *question = dialog->findChild<QLabel *>(QStringLiteral("priceConfirmQuestion"));
        QVERIFY(question && question->isVisible());
        QCOMPARE(question->text(),
                 QStringLiteral("Confirmar %1 (atual %2)?")
                     .arg(formatBrazilianCurrency(current * 10), formatBrazilianCurrency(current)));
        // While the question is up, Cancel takes back the question and not the dialog, which is
        // why the field can still receive the keys below.
        QTest::mouseClick(dialog->findChild<QAbstractButton *>(QStringLiteral("priceDialogCancel")),
                          Qt::LeftButton);
        QVERIFY(m_backend.priceChanges.isEmpty());

        QTest::keyClick(dialog->field(), Qt::Key_Return); // asked again
        QVERIFY(m_backend.priceChanges.isEmpty());
        // The second Return in a row answers the question, and only now does the draft leave.
        QTest::keyClick(dialog->field(), Qt::Key_Return);
        QCOMPARE(m_backend.priceChanges.size(), 1);
        QCOMPARE(m_backend.priceChanges.first().requestedPrice, current * 10);
    }

    void failedPriceRequestShowsTheApiMessage()
    {
        m_backend.failWith = ApiException(QStringLiteral("Preco fora da faixa permitida."), 409);
        auto screen = makeScreen(sampleData(), {dashboardStore("1", "Centro")});
        screen->_editProductPrice(sampleData().storePrices.first().products.first(),
                                  sampleData().storePrices.first());
        auto *dialog = screen->window()->findChild<PriceChangeDialog *>();
        // Close to the current 18.90, so a single Return sends it without a question.
        dialog->field()->setText(QStringLiteral("19,90"));
        QTest::keyClick(dialog->field(), Qt::Key_Return);
        QTRY_VERIFY(notice(screen->window()));
        QCOMPARE(notice(screen->window())->text(),
                 QStringLiteral("Preco fora da faixa permitida."));
        // A refused request must leave no trace in the tracker, or the panel would show a change
        // that was never accepted.
        QVERIFY(m_tracker->requests().isEmpty());
    }

    void promotionsFollowTheirRules()
    {
        PriceDashboardData data = sampleData();
        // Its 100 products exceed the 80 product tiles that an opened promotion shows.
        data.promotions.append(promotion(QStringLiteral("12"), QStringLiteral(" nr "), 100));
        auto screen = makeScreen(data);
        QTest::mouseClick(screen->promotionsViewButton(), Qt::LeftButton);
        const QList<detail::PromotionTile *> tiles = screen->promotionTiles();
        QCOMPARE(tiles.size(), 3);
        QVERIFY(tiles.at(0)->statusSwitch()->isEnabled());
        QVERIFY(!tiles.at(1)->statusSwitch()->isEnabled());
        QCOMPARE(tiles.at(1)->statusSwitch()->toolTip(),
                 QStringLiteral("Promocao somente para consulta"));

        tiles.at(2)->setExpanded(true);
        QCOMPARE(tiles.at(2)->findChildren<detail::PromotionProductTile *>().size(), 80);
        // A read-only promotion can still be opened, but it shows a note and its products' edit
        // buttons are disabled.
        tiles.at(1)->setExpanded(true);
        QVERIFY(tiles.at(1)->findChild<QLabel *>(QStringLiteral("promotionReadOnlyNote")));
        QVERIFY(!tiles.at(1)
                     ->findChildren<detail::PromotionProductTile *>()
                     .first()
                     ->editButton()
                     ->isEnabled());

        // The switch was on, so the click asks for the opposite, active = false. It moves back to
        // on because the request has only been sent, not carried out.
        tiles.at(0)->statusSwitch()->click();
        QCOMPARE(m_backend.statusChanges.size(), 1);
        QCOMPARE(m_backend.statusChanges.first().active, false);
        QCOMPARE(m_backend.statusChanges.first().promotionId, QStringLiteral("10"));
        QVERIFY(tiles.at(0)->statusSwitch()->isChecked()); // until the reload says otherwise
        QTRY_VERIFY(notice(screen->window()));
        QCOMPARE(notice(screen->window())->text(),
                 QStringLiteral("Desativação da promoção enviada."));
    }

    void promotionalPriceDialog()
    {
        auto screen = makeScreen();
        QTest::mouseClick(screen->promotionsViewButton(), Qt::LeftButton);
        detail::PromotionTile *tile = screen->promotionTiles().first();
        tile->setExpanded(true);
        // This local hides the product() helper for the rest of the test.
        auto *product = tile->findChildren<detail::PromotionProductTile *>().first();
        // The discount is (8 - 10) / 10 = -20%, taken relative to the standard price.
        QCOMPARE(product->priceTexts(),
                 (QStringList{QStringLiteral("Padrão  R$ 10,00"),
                              QStringLiteral("Promoção  R$ 8,00"),
                              QStringLiteral("-20,0%")}));
        QTest::mouseClick(product->editButton(), Qt::LeftButton);
        auto *dialog = screen->window()->findChild<PriceChangeDialog *>();
        QVERIFY(dialog);
        // The field starts from the offer price of 8, not the standard price of 10, and the
        // draft's current price below is that same 8.
        QCOMPARE(dialog->field()->text(), QStringLiteral("8,00"));
        dialog->field()->setText(QStringLiteral("7,49"));
        QTest::keyClick(dialog->field(), Qt::Key_Return);
        QCOMPARE(m_backend.priceChanges.size(), 1);
        QCOMPARE(m_backend.priceChanges.first().source, QStringLiteral("promotion"));
        // Compared as an optional, since the id is unset for regular changes and must be set for
        // this one.
        QCOMPARE(m_backend.priceChanges.first().promotionId,
                 std::optional<QString>(QStringLiteral("10")));
        QCOMPARE(m_backend.priceChanges.first().currentPrice, 8.0);
        QTRY_VERIFY(notice(screen->window()));
        QCOMPARE(notice(screen->window())->text(),
                 QStringLiteral("Alteração do preço promocional enviada."));
    }

    void trackerFollowsTheRequestAcrossPages()
    {
        PriceChangeDraft draft{QStringLiteral("1"),
                               QStringLiteral("1"),
                               QStringLiteral("C1"),
                               QStringLiteral("Café Torrado Serra 500g"),
                               18.9,
                               17.5,
                               QStringLiteral("regular"),
                               std::nullopt};
        // Recorded directly, as if an earlier page had sent it. Each block below builds a new page
        // from changed data on the same tracker, and the row moves from sent to pending to
        // confirmed.
        m_tracker->recordPriceChange(draft, QStringLiteral("1 - Centro"));
        PriceDashboardData data = sampleData();
        {
            auto screen = makeScreen(data);
            QVERIFY(screen->requestPanel()->isVisible());
            QCOMPARE(screen->requestPanel()->rowTexts().first().last(), QStringLiteral("Enviado"));
        }
        // The pending price now equals the requested 17.5, which is how the page recognises that
        // the request has arrived.
        data.storePrices[0].products[0].pendingPrice = 17.5;
        {
            auto screen = makeScreen(data);
            QCOMPARE(screen->requestPanel()->rowTexts().first().last(),
                     QStringLiteral("Pendente no ERP"));
        }
        // The requested price has become the current one and nothing is pending any more, which
        // counts as confirmed and takes the request out of the pending count.
        data.storePrices[0].products[0].currentPrice = 17.5;
        data.storePrices[0].products[0].pendingPrice.reset();
        auto screen = makeScreen(data);
        QCOMPARE(
            screen->requestPanel()->rowTexts().first(),
            (QStringList{QStringLiteral("Café Torrado Serra 500g"),
                         QStringLiteral("1 - Centro"),
                         QStringLiteral("R$ 18,90 → R$ 17,50"),
                         m_tracker->requests().first().sentAt.toString(QStringLiteral("HH:mm")),
                         QStringLiteral("Confirmado")}));
        QCOMPARE(m_tracker->pendingCount(), 0);
    }

    void filtersSurviveTheShellsReload()
    {
        {
            auto screen = makeScreen();
            answerFirstSearch(sampleData().storePrices);
            QTest::keyClicks(screen->filters()->searchField(), QStringLiteral("arroz"));
            QTest::mouseClick(screen->filters()->resaleSwitch(), Qt::LeftButton);
        }
        // The first page is already gone, so the searches it left can be dropped without anything
        // reacting to them.
        m_backend.searches.clear();
        // The shell's reload builds a new page with the same choices.
        {
            auto screen = makeScreen();
            QCOMPARE(screen->filters()->searchField()->text(), QStringLiteral("arroz"));
            QVERIFY(!screen->resaleOnly());
            QVERIFY(!screen->filters()->resaleSwitch()->isChecked());
            // The kept text filters the summary's products as soon as the page is built, before
            // its search has been answered.
            QCOMPARE(tileTitles(*screen), QStringList{QStringLiteral("Arroz Branco Tipo 1 5kg")});
            // The new page's first search carries the kept text and switch setting.
            // answerFirstSearch() can't be used here because it expects an empty text with the
            // resale filter on.
            QTRY_COMPARE(m_backend.searches.size(), size_t(1));
            QCOMPARE(m_backend.searches.front().query, QStringLiteral("arroz"));
            QCOMPARE(m_backend.searches.front().resaleOnly, false);
            QTest::mouseClick(screen->promotionsViewButton(), Qt::LeftButton);
        }
        m_backend.searches.clear();
        auto screen = makeScreen();
        // The chosen view is kept like the filters, so the third page opens on the promotions
        // without a click.
        QCOMPARE(screen->view(), PrecosOperacionalScreen::PriceView::promotions);
        QVERIFY(screen->promotionsViewButton()->isChecked());
    }

    void screenshots_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("1280") << 1280;
        QTest::newRow("480") << 480;
    }

    void screenshots()
    {
        QFETCH(int, width);
        // Writes pictures for a person to look at, so an ordinary run skips it before building
        // anything.
        if (qEnvironmentVariableIsEmpty("ORVEX_SCREENSHOT_DIR"))
            QSKIP("screenshots only when ORVEX_SCREENSHOT_DIR is set");
        // Two requests, one price change and one promotion switch, so that the panel has rows of
        // both kinds in the pictures. The price pair 27.5 to 25.9 matches the pending rice in
        // sampleData().
        m_tracker->recordPriceChange({QStringLiteral("1"),
                                      QStringLiteral("2"),
                                      QStringLiteral("C2"),
                                      QStringLiteral("Arroz Branco Tipo 1 5kg"),
                                      27.5,
                                      25.9,
                                      QStringLiteral("regular"),
                                      std::nullopt},
                                     QStringLiteral("1 - Centro"));
        m_tracker->recordPromotionStatusChange({QStringLiteral("1"), QStringLiteral("10"), false},
                                               QStringLiteral("1 - Centro"),
                                               QStringLiteral("Ofertas da semana 10"));
        // A plain window holds the scroll area, as the shell's window does, so
        // dialogs over it take the window's palette.
        QWidget window;
        window.resize(width, 1400);
        auto *frame = new QScrollArea(&window);
        frame->setWidgetResizable(true);
        auto *windowLayout = new QVBoxLayout(&window);
        windowLayout->setContentsMargins(0, 0, 0, 0);
        windowLayout->addWidget(frame);
        // Filled by hand and not through makeScreen(), because the screen has to be placed in the
        // scroll area instead of being its own window. The choices are left at their default.
        PrecosOperacionalScreen::Inputs inputs;
        inputs.data = sampleData();
        inputs.stores = {dashboardStore("1", "Centro"), dashboardStore("2", "Bairro")};
        inputs.year = 2025;
        inputs.callbacks = m_backend.callbacks();
        inputs.priceRequests = m_tracker;
        auto *screen = new PrecosOperacionalScreen(std::move(inputs));
        auto *holder = new QWidget;
        auto *layout = new QVBoxLayout(holder);
        layout->setContentsMargins(20, 8, 20, 24);
        layout->addWidget(screen);
        // The stretch takes the spare height, so the screen keeps to the top of the holder.
        layout->addStretch(1);
        // The scroll area takes ownership of the holder, and with it the screen; the window on the
        // stack deletes them all at the end. The layout has to be set before this call, or the
        // holder wouldn't be shown.
        frame->setWidget(holder);
        window.show();
        // The list as the API answers the page's first search.
        answerFirstSearch(sampleData().storePrices);
        const QString suffix = QStringLiteral("-%1").arg(width);
        test::saveScreenshot(&window, QStringLiteral("precos-items") + suffix);
        for (detail::ItemViewTile *tile : screen->itemTiles())
            if (tile->header()->title().startsWith(QLatin1String("Arroz")))
                tile->setExpanded(true, false);
        // The month grid follows the frame that shows the opened tile.
        QTRY_VERIFY(
            screen->findChild<QWidget *>(QStringLiteral("monthlyMovementGrid")) &&
            screen->findChild<QWidget *>(QStringLiteral("monthlyMovementGrid"))->isVisible());
        test::saveScreenshot(&window, QStringLiteral("precos-item-expanded") + suffix);
        QTest::mouseClick(screen->promotionsViewButton(), Qt::LeftButton);
        screen->promotionTiles().first()->setExpanded(true, false);
        test::saveScreenshot(&window, QStringLiteral("precos-promotions") + suffix);
        // A lower window for the dialog pictures, set before the first dialog opens over it.
        window.resize(width, 820);
        screen->_editProductPrice(sampleData().storePrices.first().products.first(),
                                  sampleData().storePrices.first());
        test::saveScreenshot(&window, QStringLiteral("precos-dialog-regular") + suffix);
        window.findChild<PriceChangeDialog *>()->field()->setText(QStringLiteral("abc"));
        // Return on a text that isn't an amount keeps the dialog open with its error, which is the
        // state to be pictured.
        QTest::keyClick(window.findChild<PriceChangeDialog *>()->field(), Qt::Key_Return);
        test::saveScreenshot(&window, QStringLiteral("precos-dialog-refused") + suffix);
        // Dismisses the regular dialog so that it isn't in the way of the promotional one opened
        // next.
        QTest::keyClick(window.findChild<PriceChangeDialog *>()->field(), Qt::Key_Escape);
        screen->_editPromotionProductPrice(sampleData().promotions.first().products.first(),
                                           sampleData().promotions.first());
        test::saveScreenshot(&window, QStringLiteral("precos-dialog-promotional") + suffix);
    }
};

// Widgets need an application object, which this macro creates before the tests run;
// initTestCase() relies on it through qApp.
QTEST_MAIN(TestPrecosOperacionalScreen)
#include "tst_precos_operacional_screen.moc"

#include "app/orvex_bi_app.h"
#include "core/config/endpoint_config_repository.h"
#include "core/platform/secure_store.h"
#include "core/theme/app_theme.h"
#include "e2e/e2e_session.h"
#include "features/dashboard/domain/price_request_tracker.h"
#include "features/dashboard/presentation/dashboard_shell.h"
#include "features/dashboard/presentation/navigation/dashboard_bottom_navigation.h"
#include "features/dashboard/presentation/screens/operacional/item_tables.h"
#include "features/dashboard/presentation/screens/operacional/item_view_tile.h"
#include "features/dashboard/presentation/screens/operacional/precos_filters_card.h"
#include "features/dashboard/presentation/screens/operacional/precos_operacional_screen.h"
#include "features/dashboard/presentation/screens/operacional/price_change_dialog.h"
#include "features/dashboard/presentation/screens/operacional/promotions_view.h"
#include "standin_process.h"
#include "support/recording_url_opener.h"
#include "support/screenshot.h"

#include <sqlite3.h>

#include <QAbstractButton>
#include <QAction>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

using namespace orvex;

namespace {

// The text a table shows in a row under a heading; empty when there is no such
// heading or the row is not shown.
QString shownCell(const QTableView *table, int row, const QString &heading)
{
    const QAbstractItemModel *model = table->model();
    if (row < 0 || row >= model->rowCount() || table->isRowHidden(row))
        return {};
    // Matching by heading text keeps the check independent of the column order. A hidden column is
    // passed over even when its heading matches, since the user would not see it.
    for (int column = 0; column < model->columnCount(); ++column) {
        if (!table->isColumnHidden(column) &&
            model->headerData(column, Qt::Horizontal).toString() == heading)
            return model->index(row, column).data().toString();
    }
    return {};
}

} // namespace

// Signs in against the stand-in, asks for a new price of a product found by
// the item search and watches it go pending and then confirmed by the back
// office without touching anything; then switches a promotion off.
class TestPrecosEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    // QtTest runs this before the tests and skips them if it fails, so they can rely on a
    // signed-in app and a non-null m_shell.
    void initTestCase();
    void cleanupTestCase();
    // QtTest runs the slots in the order declared here: this test leaves its search text in the
    // filter, and the next one clears it.
    void priceRequestIsConfirmedWithoutUserAction();
    void promotionSwitchedOffShowsOffAfterTheReload();

private:
    // Both fields stay empty when no product is found, so callers check the id before using it.
    // The id is the database key as decimal text, the form in which the tiles' product ids are
    // compared with it.
    struct Product
    {
        QString id;
        QString code;
    };
    // A resale product that sells little, so the summary does not feature it.
    Product rarelySoldProduct() const;
    // Null while the shell is not in its Loaded state or no such page is visible, which lets a
    // polling check wait through a reload.
    PrecosOperacionalScreen *shownPage() const;
    // The store table of the product's tile on the page shown, opened.
    detail::ItemStoresModel *storesOf(const QString &productId) const;
    // The opened table of the product's stores, once the search is done.
    QTableView *storesTableOf(const QString &productId) const;

    // Declared before the app so that it is destroyed after it, even when a test ends early.
    StandinProcess m_standin;
    std::unique_ptr<OrvexBiApp> m_app;
    // Belongs to the app's object tree, not to this class; it is valid only as long as m_app is.
    DashboardShell *m_shell = nullptr;
};

void TestPrecosEndToEnd::initTestCase()
{
    AppTheme::installFonts();
    // The confirm delay leaves a stretch of time in which the request is still pending. Without it
    // the confirmation could arrive before the test has seen the pending text and the badge.
    QVERIFY2(m_standin.start({QStringLiteral("--dataset"),
                              QStringLiteral("demo"),
                              QStringLiteral("--quiet"),
                              QStringLiteral("--confirm-delay"),
                              QStringLiteral("8")}),
             qPrintable(m_standin.output()));

    m_app = test::appPointedAt(m_standin, QSize(1280, 900));
    test::signInToDashboard(*m_app);
    // A failed check inside a helper returns from the helper only, so the caller has to ask
    // whether the test failed before it goes on.
    if (QTest::currentTestFailed())
        return;
    m_shell = m_app->findChild<DashboardShell *>();
    QVERIFY(m_shell);
    QTRY_COMPARE_WITH_TIMEOUT(m_shell->contentState(), DashboardShell::ContentState::Loaded, 30000);
    QTest::mouseClick(m_app->findChild<QWidget *>(QStringLiteral("navItem5")), Qt::LeftButton);
    // The page must be visible and its first search finished; otherwise the first test would type
    // into a page that is still filling.
    QTRY_VERIFY_WITH_TIMEOUT(shownPage() && !shownPage()->isSearching(), 30000);
}

void TestPrecosEndToEnd::cleanupTestCase()
{
    m_app.reset();
    QVERIFY2(m_standin.stop(), qPrintable(m_standin.output().right(2000)));
}

TestPrecosEndToEnd::Product TestPrecosEndToEnd::rarelySoldProduct() const
{
    sqlite3 *db = nullptr;
    Product product;
    if (sqlite3_open_v2(
            m_standin.databasePath().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) !=
        SQLITE_OK)
        return product;
    sqlite3_stmt *statement = nullptr;
    // Takes the least popular product of type '01' that at least one store of group 101 carries;
    // EXISTS keeps a product sold in several stores from appearing more than once.
    const char *sql = "SELECT p.id, p.code FROM product p WHERE p.type_code = '01' AND EXISTS "
                      "(SELECT 1 FROM store_product sp JOIN store s ON s.id = sp.store_id "
                      " WHERE sp.product_id = p.id AND s.group_id = 101) "
                      "ORDER BY p.popularity ASC LIMIT 1";
    // The step runs only if the statement compiled. An SQL error and an empty result therefore end
    // the same way, with an empty product.
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        product.id = QString::number(sqlite3_column_int64(statement, 0));
        // SQLite's text pointer is valid only until the statement is stepped or finalized, so the
        // text is copied into the QString here.
        product.code =
            QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 1)));
    }
    // The statement goes before the connection, because sqlite3_close refuses to close while one
    // is open. Finalizing a null statement does nothing, so a failed prepare needs no case of its
    // own.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return product;
}

PrecosOperacionalScreen *TestPrecosEndToEnd::shownPage() const
{
    if (m_shell->contentState() != DashboardShell::ContentState::Loaded)
        return nullptr;
    // More than one page can exist around a reload; only the visible one counts.
    for (PrecosOperacionalScreen *page : m_app->findChildren<PrecosOperacionalScreen *>()) {
        if (page->isVisible())
            return page;
    }
    return nullptr;
}

QTableView *TestPrecosEndToEnd::storesTableOf(const QString &productId) const
{
    PrecosOperacionalScreen *page = shownPage();
    if (!page || page->isSearching())
        return nullptr;
    for (detail::ItemViewTile *tile : page->itemTiles()) {
        if (tile->item().product().productId != productId)
            continue;
        // Every lookup also opens the tile. A tile that a reload has rebuilt closed is thus opened
        // again by the next poll.
        tile->setExpanded(true);
        return tile->findChild<QTableView *>(QStringLiteral("itemStoresTable"));
    }
    return nullptr;
}

detail::ItemStoresModel *TestPrecosEndToEnd::storesOf(const QString &productId) const
{
    QTableView *table = storesTableOf(productId);
    // The unchecked cast holds only while the table shows the ItemStoresModel directly; with a
    // proxy model in between it would be undefined behaviour.
    return table ? static_cast<detail::ItemStoresModel *>(table->model()) : nullptr;
}

void TestPrecosEndToEnd::priceRequestIsConfirmedWithoutUserAction()
{
    const Product product = rarelySoldProduct();
    QVERIFY(!product.id.isEmpty());
    QTest::keyClicks(shownPage()->filters()->searchField(), product.code);
    // The lookup gives null until the search is done and the product's tile is there, so this one
    // wait covers both.
    QTRY_VERIFY_WITH_TIMEOUT(storesOf(product.id), 30000);
    detail::ItemStoresModel *model = storesOf(product.id);
    int row = 0;
    // Stops at the first store with a price record or at the last row. With three rows and no
    // record it ends at row 2, and the check below then fails.
    while (row + 1 < model->rowCount() && !model->rowAt(row).hasPriceRecord)
        ++row;
    // A copy, because the model may be gone after the reload.
    const StoreProductPrice before = model->rowAt(row).product;
    QVERIFY(model->rowAt(row).hasPriceRecord);
    // The store's label, not the row number, identifies the row later, since the reloaded table is
    // a new one.
    const QString storeLabel = shownCell(storesTableOf(product.id), row, QStringLiteral("Loja"));
    QVERIFY(!storeLabel.isEmpty());
    test::saveScreenshot(m_app.get(), QStringLiteral("e2e-precos-search-1280"));

    auto *table = shownPage()->findChild<QTableView *>(QStringLiteral("itemStoresTable"));
    const QModelIndex action =
        model->index(row, model->columnOf(detail::ItemStoresModel::Column::Action));
    // visualRect gives viewport coordinates, so the click goes to the viewport, and the cell has
    // to be scrolled into view before it can be hit.
    table->scrollTo(action);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(action).center());
    PriceChangeDialog *dialog = nullptr;
    QTRY_VERIFY((dialog = m_app->findChild<PriceChangeDialog *>()));
    // Rounds to whole cents, so that the typed text and the expected text agree: 9.99 becomes
    // 11.09, typed as "11,09".
    const double requested = std::round((before.currentPrice + 1.1) * 100) / 100;
    // Selects the text already in the field, so the typed price replaces it instead of being added
    // to it.
    QTest::keyClick(dialog->field(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(dialog->field(), QString::number(requested, 'f', 2).replace('.', ','));
    QTest::keyClick(dialog->field(), Qt::Key_Return);

    // The shell reloads at once: the product shows its request pending.
    auto cellText = [&]() -> QString {
        // Empty while the page reloads or searches, so the waits below keep polling instead of
        // failing.
        const QTableView *stores = storesTableOf(product.id);
        if (!stores)
            return {};
        for (int r = 0; r < stores->model()->rowCount(); ++r) {
            if (shownCell(stores, r, QStringLiteral("Loja")) == storeLabel)
                return shownCell(stores, r, QStringLiteral("Preço atual"));
        }
        return {};
    };
    const QString money =
        QStringLiteral("R$ ") + QString::number(requested, 'f', 2).replace('.', ',');
    // Only the end of the cell is compared, because other text comes before the pending note.
    QTRY_VERIFY_WITH_TIMEOUT(cellText().endsWith(QStringLiteral("Alterar para ") + money), 30000);
    QCOMPARE(m_shell->priceRequests()->requests().size(), 1);
    QCOMPARE(m_shell->priceRequests()->requests().first().state,
             TrackedPriceRequest::State::PendingInErp);
    auto *navigation = m_app->findChild<DashboardBottomNavigation *>();
    // The badge counts the pending request; it must fall back to 0 once that is confirmed.
    QCOMPARE(navigation->badgeCount(DashboardPageId::operacional), 1);
    test::saveScreenshot(m_app.get(), QStringLiteral("e2e-precos-pending-1280"));

    // The back office confirms; the shell's refresh brings the new price.
    QTRY_COMPARE_WITH_TIMEOUT(cellText(), QStringLiteral(" ") + money, 45000);
    // The request stays in the tracker's list after confirmation and only its state changes, so
    // first() is still the same request.
    QCOMPARE(m_shell->priceRequests()->requests().first().state,
             TrackedPriceRequest::State::Confirmed);
    QCOMPARE(navigation->badgeCount(DashboardPageId::operacional), 0);
    test::saveScreenshot(m_app.get(), QStringLiteral("e2e-precos-confirmed-1280"));
}

void TestPrecosEndToEnd::promotionSwitchedOffShowsOffAfterTheReload()
{
    QTRY_VERIFY_WITH_TIMEOUT(shownPage(), 30000);
    // The page kept the product search across the reloads; the promotions are not filtered by it.
    shownPage()->filters()->clearAction()->trigger();
    QTest::mouseClick(shownPage()->promotionsViewButton(), Qt::LeftButton);
    detail::PromotionTile *target = nullptr;
    // Only a promotion that is on and whose switch is enabled can show the change from on to off.
    for (detail::PromotionTile *tile : shownPage()->promotionTiles()) {
        if (tile->statusSwitch()->isEnabled() && tile->promotion().active) {
            target = tile;
            break;
        }
    }
    QVERIFY(target);
    // The id is kept because the tile may not survive the reload; the checks below find its
    // successor by this id.
    const QString promotionId = target->promotion().promotionId;
    target->statusSwitch()->click();

    // Three answers: on, off, or not on show at the moment. Without the third, a page in the
    // middle of a reload could pass for a promotion that is off.
    auto shownActive = [&]() -> std::optional<bool> {
        PrecosOperacionalScreen *page = shownPage();
        if (!page)
            return std::nullopt;
        // A page rebuilt by the reload may open on another view, so the poll switches it back to
        // the promotions.
        if (page->view() != PrecosOperacionalScreen::PriceView::promotions)
            QTest::mouseClick(page->promotionsViewButton(), Qt::LeftButton);
        for (detail::PromotionTile *tile : page->promotionTiles()) {
            if (tile->promotion().promotionId == promotionId)
                return tile->statusSwitch()->isChecked();
        }
        return std::nullopt;
    };
    QTRY_COMPARE_WITH_TIMEOUT(shownActive(), std::optional<bool>(false), 30000);
    test::saveScreenshot(m_app.get(), QStringLiteral("e2e-precos-promotion-off-1280"));
}

// Generates the program's main function. The moc file is included below because the Q_OBJECT class
// is defined in this source file.
QTEST_MAIN(TestPrecosEndToEnd)
#include "tst_precos_end_to_end.moc"

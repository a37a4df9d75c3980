/*
 * Drives a whole dashboard window against a scripted HTTP server and checks what a user would see
 * and what the server was asked for. A test sets what Backend answers, builds a DashboardShell for
 * a session of three stores, acts on it through DashboardDriver or real mouse and key events, and
 * then compares the shell's state, its widgets and the recorded requests. Loads run
 * asynchronously, so a test usually waits for a request count or a content state before it looks
 * further, and the order of those waits matters. Dates come from a manual clock, which makes the
 * expected periods and time stamps exact.
 */
#include "core/formatters/number_formatters.h"
#include "core/network/api_client.h"
#include "core/theme/app_theme.h"
#include "core/ui/foot_notice.h"
#include "core/ui/segmented_selector.h"
#include "core/ui/status_banner.h"
#include "features/dashboard/domain/price_request_tracker.h"
#include "features/dashboard/presentation/dashboard_shell.h"
#include "features/dashboard/presentation/header/dashboard_header.h"
#include "features/dashboard/presentation/navigation/dashboard_bottom_navigation.h"
#include "features/dashboard/presentation/overview/overview_attention_card.h"
#include "features/dashboard/presentation/screens/benchmark/operational_benchmark_screen.h"
#include "features/dashboard/presentation/screens/operacional/item_view_tile.h"
#include "features/dashboard/presentation/screens/operacional/operacional_section_card.h"
#include "features/dashboard/presentation/screens/operacional/precos_filters_card.h"
#include "features/dashboard/presentation/screens/operacional/precos_operacional_screen.h"
#include "features/dashboard/presentation/screens/operacional/price_change_dialog.h"
#include "features/dashboard/presentation/screens/resumo/resumo_goal_ranking.h"
#include "features/dashboard/presentation/screens/resumo/resumo_screen.h"
#include "features/dashboard/presentation/stale_data_notice.h"
#include "support/dashboard_driver.h"
#include "support/fixtures.h"
#include "support/future_wait.h"
#include "support/screenshot.h"
#include "support/scripted_http_server.h"
#include "support/sessions.h"
#include "support/text_fit.h"

#include <QApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QThread>

using namespace orvex;
using namespace orvex::test;

namespace {

// Backend picks its answers by comparing these paths exactly, and the tests count requests by the
// same constants.
const QString kResumo = QStringLiteral("/api/orvex/dashboard/resumo");
const QString kStores = QStringLiteral("/api/orvex/dashboard/stores");
const QString kItems = QStringLiteral("/api/orvex/dashboard/items");
const QString kPriceChanges = QStringLiteral("/api/orvex/dashboard/prices/changes");
const QString kPromotionChanges = QStringLiteral("/api/orvex/dashboard/promotions/status/changes");
const QString kMonthlyGoals = QStringLiteral("/api/orvex/dashboard/goals/monthly");

// Shows the shell in the header's wide form, where the store chips and the
// period actions are on screen.
bool shown(DashboardShell &shell, QSize size = QSize(1000, 700))
{
    // The size is set before the window appears, so the first layout already has it. The result is
    // false when the window is not exposed in time, which is why callers check it.
    shell.resize(size);
    shell.show();
    return QTest::qWaitForWindowExposed(&shell);
}

QByteArray summaryWithSales(double sales)
{
    // The raw string keeps the JSON readable; only the sales figure varies, so a test can tell by
    // that number which load is on screen.
    return QStringLiteral(R"({"metrics":{"sales":%1,"tickets":12}})").arg(sales).toUtf8();
}

// The prices of `count` products of store "1" ("Produto 1" at R$ 11,00, ...),
// as the summary's operational section and the item search give them.
QByteArray storePrices(int count, double firstPrice = 11)
{
    // Product 1 takes firstPrice and product i costs 10 + i, so three products cost 11, 12 and 13.
    // The default of 11 continues that series, and passing 10.5 changes product 1 alone.
    QStringList products;
    for (int i = 1; i <= count; ++i)
        products.append(QStringLiteral(R"({"productId":"p%1","productCode":"%1",)"
                                       R"("productName":"Produto %1","currentPrice":%2,)"
                                       R"("productTypeCode":"01"})")
                            .arg(i)
                            .arg(i == 1 ? firstPrice : 10 + i));
    // This is one member without the braces around it, so that it fits into the summary's nested
    // section as well as into the item search's top-level object. The caller must add the braces.
    return QStringLiteral(R"("storePrices":[{"storeId":"1","storeName":"Centro","products":[%1]}])")
        .arg(products.join(QLatin1Char(',')))
        .toUtf8();
}

QByteArray summaryWithPrices(int count, double firstPrice)
{
    // The three closing braces end the prices section, the operational section and the summary
    // itself, in that order. The promotions list is present but empty.
    return R"({"metrics":{"sales":1500,"tickets":12},"operacional":{"precos":{"promotions":[],)" +
           storePrices(count, firstPrice) + "}}}";
}

// A request for "Produto 1" of store "1", from R$ 11,00 to R$ 10,50.
PriceChangeDraft productOneDraft()
{
    // The values are matched to the draft's fields by position, so a change in the field order of
    // PriceChangeDraft must be followed here. The id "p1" is the one storePrices gives to its
    // first product.
    return {QStringLiteral("1"),
            QStringLiteral("p1"),
            QStringLiteral("1"),
            QStringLiteral("Produto 1"),
            11,
            10.5,
            QStringLiteral("regular"),
            std::nullopt};
}

// Counts the progress indicators shown anywhere in the application.
class ProgressWatch : public QObject
{
public:
    // A filter on the application object sees the events of every widget, also of those created
    // later. Qt drops the filter when this object is destroyed, so the watch lasts as long as its
    // scope.
    ProgressWatch() { qApp->installEventFilter(this); }
    int shown = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Counting show events, instead of looking for visible bars now and then, also catches an
        // indicator that appears and vanishes between two checks.
        if (event->type() == QEvent::Show && qobject_cast<QProgressBar *>(watched))
            ++shown;
        // The watch only listens: returning true would keep the event from the widget it was meant
        // for.
        return false;
    }
};

// Answers the store directory with 404 (the session's stores are used) and
// every summary with the given payload.
struct Backend
{
    // The tests change the fields below while the shell runs, and the handler reads them for each
    // request, so a change takes effect with the next answer.
    ScriptedHttpServer server;
    QByteArray summary = summaryWithSales(1500);
    int summaryStatus = 200; // otherwise the summary fails with it
    QByteArray failureMessage = "Falha no motor de dados";
    QByteArray stores; // empty: 404
    QByteArray items;  // empty: "{}"
    int writeBackDelayMs = 0;

    Backend()
    {
        server.listen();
        // The handler keeps a pointer to this object, so a Backend has to stay where it was built.
        // A test that needs other answers calls setHandler again, and the fields then count only
        // as far as the new handler reads them.
        server.setHandler([this](const RecordedRequest &request) {
            if (request.path() == kStores)
                return stores.isEmpty() ? ScriptedResponse::json(404, "{}")
                                        : ScriptedResponse::json(200, stores);
            // The message is put into the JSON as it is, without escaping, so it must not contain
            // quotes or backslashes.
            if (request.path() == kResumo && summaryStatus != 200)
                return ScriptedResponse::json(summaryStatus,
                                              R"({"message":")" + failureMessage + R"("})");
            if (request.path() == kResumo)
                return ScriptedResponse::json(200, summary);
            if (request.path() == kItems && !items.isEmpty())
                return ScriptedResponse::json(200, items);
            // What is left gets an empty object: the write-backs, and the item search as long as
            // items is empty. The delay applies to these answers only, so a test can hold up a
            // write without slowing the summary.
            ScriptedResponse answer = ScriptedResponse::json(200, "{}");
            answer.delayMs = writeBackDelayMs;
            return answer;
        });
    }

    // The summary and the item search of a prices page with `count`
    // products, the first priced `firstPrice`.
    void showPrices(int count, double firstPrice = 11)
    {
        // Both answers change together because the prices page shows figures from either. If only
        // one changed, the price on a tile would depend on which answer came last.
        summary = summaryWithPrices(count, firstPrice);
        items = "{" + storePrices(count, firstPrice) + "}";
    }

    QList<RecordedRequest> requestsTo(const QString &path) const
    {
        // The list is a fresh copy at each call. The retrying checks evaluate their expression
        // again at every try, so they see requests that arrived in between, while a list kept in a
        // variable stays as it was.
        QList<RecordedRequest> result;
        for (const RecordedRequest &request : server.requests()) {
            if (request.path() == path)
                result.append(request);
        }
        return result;
    }

    QList<RecordedRequest> summaries() const { return server.requestsTo(kResumo); }
};

// The overview's sales figure, when the page shows it.
QString shownSales(const DashboardShell &shell)
{
    // A missing label and a hidden one, whether hidden itself or through its page, both give an
    // empty string. Comparing with an empty string therefore means that no figure can be read, for
    // whatever reason.
    const auto *value = shell.findChild<QLabel *>(QStringLiteral("overviewSalesValue"));
    return value && value->isVisible() ? value->text() : QString();
}

// How a reload of the same period and stores is started.
enum class Reload { f5Key, refreshButton, sameQuickRange, confirmationRefresh };

// The stamp of old figures on screen, or none.
StaleDataStamp *shownStamp(const DashboardShell &shell)
{
    // Existing is not enough: a stamp that is hidden, itself or by a parent, is passed over, so
    // the result is one the user can read.
    for (StaleDataStamp *stamp : shell.findChildren<StaleDataStamp *>()) {
        if (stamp->isVisible())
            return stamp;
    }
    return nullptr;
}

} // namespace

// QTest runs the private slots in the order of their declaration, and a slot ending in _data
// supplies the rows for the test of the same name. Each test builds its own backend and shell, so
// no test depends on the loads or the selection another one left behind.
class TestDashboardShell : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before the first test. The banner test measures wrapped text, and the result
    // depends on the fonts in use, so they have to be in place before any shell is laid out.
    void initTestCase() { AppTheme::installFonts(); }
    void storeSelectionDecidesQueryIds();
    void lastStoreStaysSelected();
    void storeDirectoryReplacesSelection_data();
    void storeDirectoryReplacesSelection();
    void periodsReload();
    void staleLoadsAreIgnored();
    void reloadReplacesAndLetsGoOfEarlierData();
    void failuresOfferTheRightAction_data();
    void failuresOfferTheRightAction();
    void failureBannerShowsItsWholeMessage_data();
    void failureBannerShowsItsWholeMessage();
    void failedReloadKeepsTheFiguresUnderTheFailure_data();
    void failedReloadKeepsTheFiguresUnderTheFailure();
    void failedChangeOfQuestionClearsThePage_data();
    void failedChangeOfQuestionClearsThePage();
    void priceChangeRefreshesTenTimes();
    // The badge on the prices item follows the tracker of price requests: up when one is recorded,
    // down when a matching price is observed.
    void pendingRequestsCountOnThePricesItem();
    void benchmarkMenuOnlyOnItsPage();
    void pageCallbacksWriteBackThroughTheShell_data();
    void pageCallbacksWriteBackThroughTheShell();
    void reloadAfterAWriteBackRunsOnTheUiThread();
    void salesPageOpensOnItsFirstTabAfterAReload();
    void summarySectionStaysAcrossReloadsNotAcrossPages();
    void attentionLinesOpenTheirPages_data();
    void attentionLinesOpenTheirPages();
    void priceDialogOpenDuringAReloadStillSends_data();
    void priceDialogOpenDuringAReloadStillSends();
    void confirmationRefreshKeepsWhatTheUserArranged();
    void screenshots();

private:
    // The prices page shown now, once loaded.
    static PrecosOperacionalScreen *shownPricesPage(const DashboardShell &shell);
    // Shows the shell with store 1 alone and opens its prices page, as a user
    // does: each item's tile then carries the price and its edit chip.
    static bool showOneStorePrices(DashboardShell &shell);

    // Today is 7 March 2025, 10:00, for the tests that use this clock. None of them moves it; the
    // one test that needs time to pass has a clock of its own.
    ManualClock m_clock{QDateTime(QDate(2025, 3, 7), QTime(10, 0))};
};

void TestDashboardShell::storeSelectionDecidesQueryIds()
{
    Backend backend;
    DashboardShell shell(
        dashboardServiceFor(threeStoreSession(backend.server.baseUrl())), [] {}, m_clock);
    QVERIFY(shown(shell));
    QTRY_COMPARE(shell.contentState(), DashboardShell::ContentState::Loaded);
    // One load by itself at the start, without any action of the user. The counts further down
    // build on it.
    QCOMPARE(backend.summaries().size(), 1);
    // With all stores selected the parameter is left out altogether; it does not list the three
    // stores.
    QVERIFY(!backend.summaries().last().query().hasQueryItem(QStringLiteral("storeIds")));
    QCOMPARE(backend.summaries().last().queryValue(QStringLiteral("startDate")),
             QStringLiteral("2025-03-07"));

    DashboardDriver user(shell);
    QVERIFY(user.toggleStore(QStringLiteral("2")));
    QTRY_COMPARE(backend.summaries().size(), 2);
    // The query names stores by document, the shell by id. With store 2 switched off, ids 1 and 3
    // remain, and they go out as 11111111000111 and 33333333000133, joined by a comma.
    QCOMPARE(backend.summaries().last().queryValue(QStringLiteral("storeIds")),
             QStringLiteral("11111111000111,33333333000133"));
    QCOMPARE(shell.selectedStoreIds(), (QStringList{QStringLiteral("1"), QStringLiteral("3")}));

    QVERIFY(user.toggleStore(QStringLiteral("2")));
    // Switching store 2 on again completes the selection, so the filter disappears from the query
    // as at the start.
    QTRY_COMPARE(backend.summaries().size(), 3);
    QVERIFY(!backend.summaries().last().query().hasQueryItem(QStringLiteral("storeIds")));
}

void TestDashboardShell::lastStoreStaysSelected()
{
    Backend backend;
    DashboardShell shell(
        dashboardServiceFor(threeStoreSession(backend.server.baseUrl())), [] {}, m_clock);
    QVERIFY(shown(shell));
    DashboardDriver user(shell);
    QVERIFY(user.toggleStore(QStringLiteral("1")));
    QVERIFY(user.toggleStore(QStringLiteral("2")));
    // One load at the start and one for each of the two toggles. The last has to be finished
    // before going on, otherwise the Loaded check below could not tell whether the third toggle
    // started another.
    QTRY_COMPARE(backend.summaries().size(), 3);
    QTRY_COMPARE(shell.contentState(), DashboardShell::ContentState::Loaded);
    QCOMPARE(shell.selectedStoreIds(), QStringList{QStringLiteral("3")});
    // The driver reports success because the chip could be pressed; it is the shell that refuses
    // to leave the selection empty.
    QVERIFY(user.toggleStore(QStringLiteral("3")));
    // A load would have shown its progress at once.
    QCOMPARE(shell.contentState(), DashboardShell::ContentState::Loaded);
    QCOMPARE(backend.summaries().size(), 3);
    QCOMPARE(shell.selectedStoreIds(), QStringList{QStringLiteral("3")});
}

void TestDashboardShell::storeDirectoryReplacesSelection_data()
{
    // The session starts with stores 1, 2 and 3 selected. Every row expects that selection to
    // survive the directory's answer, and the opening load to remain the only one.
    QTest::addColumn<QByteArray>("stores");
    QTest::addColumn<QStringList>("selection");
    QTest::addColumn<int>("summaryLoads");

    QTest::newRow("same stores: no extra load")
        << QByteArray(
               R"({"stores":[{"id":"1","document":"11111111000111"},{"id":"2","document":"22222222000122"},{"id":"3","document":"33333333000133"}]})")
        << QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")} << 1;
    // The answer brings a store 4 and leaves out stores 2 and 3, yet the expected selection is
    // still 1, 2 and 3 and store 4 is not added to it.
    QTest::newRow("more stores: selection kept, no extra load")
        << QByteArray(
               R"({"stores":[{"id":"4","document":"44444444000144"},{"id":"1","document":"11111111000111"}]})")
        << QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")} << 1;
    QTest::newRow("empty directory changes nothing")
        << QByteArray(R"({"stores":[]})")
        << QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")} << 1;
}

void TestDashboardShell::storeDirectoryReplacesSelection()
{
    QFETCH(QByteArray, stores);
    QFETCH(QStringList, selection);
    QFETCH(int, summaryLoads);
    Backend backend;
    backend.stores = stores;
    DashboardShell shell(
        dashboardServiceFor(threeStoreSession(backend.server.baseUrl())), [] {}, m_clock);
    // The window is never shown in this test; the shell loads its data without that.
    QTRY_COMPARE(shell.contentState(), DashboardShell::ContentState::Loaded);
    // The directory is asked for separately from the summary, so a loaded summary does not prove
    // that this request has gone out. Its arrival is awaited before the fixed wait begins.
    QTRY_VERIFY(!backend.requestsTo(kStores).isEmpty());
    // Nothing shows that the answer was read when it changes nothing: give it time.
    QTest::qWait(150);
    QCOMPARE(shell.selectedStoreIds(), selection);
    QCOMPARE(backend.summaries().size(), summaryLoads);
}

void TestDashboardShell::periodsReload()
{
    Backend backend;
    DashboardShell shell(
        dashboardServiceFor(threeStoreSession(backend.server.baseUrl())), [] {}, m_clock);
    QVERIFY(shown(shell));
    DashboardDriver user(shell);
    // A quick range ends today and counts today as one of its days, so seven days up to 7 March
    // begin on 1 March, not on 28 February.
    QVERIFY(user.chooseQuickRange(7));
    QTRY_COMPARE(backend.summaries().size(), 2);
    QCOMPARE(backend.summaries().last().queryValue(QStringLiteral("startDate")),
             QStringLiteral("2025-03-01"));
    QCOMPARE(backend.summaries().last().queryValue(QStringLiteral("endDate")),
             QStringLiteral("2025-03-07"));

    // A month is asked for from its first to its last day. February of a leap year shows that the
    // end is computed: 2024 gives the 29th.
    QVERIFY(user.chooseMonth(QDate(2024, 2, 1)));
    QTRY_COMPARE(backend.summaries().size(), 3);
    QCOMPARE(backend.summaries().last().queryValue(QStringLiteral("startDate")),
             QStringLiteral("2024-02-01"));
    QCOMPARE(backend.summaries().last().queryValue(QStringLiteral("endDate")),
             QStringLiteral("2024-02-29"));

    QVERIFY(user.choosePeriod(QDate(2025, 1, 10), QDate(2025, 1, 20)));
    QTRY_COMPARE(backend.summaries().size(), 4);
    // The shell and its header each have a start date to give; after a choice in the header both
    // must name the same day.
    QCOMPARE(shell.startDate(), QDate(2025, 1, 10));
    QCOMPARE(shell.header()->state().start, QDate(2025, 1, 10));
}

void TestDashboardShell::staleLoadsAreIgnored()
{
    Backend backend;
    int answered = 0;
    // This takes the place of Backend's own handler. The store directory still gets a 404, so the
    // session's stores are used here too.
    backend.server.setHandler([&](const RecordedRequest &request) {
        if (request.path() != kResumo)
            return ScriptedResponse::json(404, "{}");
        // The first load answers last.
        ScriptedResponse response =
            ScriptedResponse::json(200, summaryWithSales(++answered == 1 ? 111 : 222));
        // The counter was already raised in the statement above, so the figure and the delay
        // belong to the same request: 111 after 400 ms for the first, 222 at once for the second.
        response.delayMs = answered == 1 ? 400 : 0;
        return response;
    });
    DashboardShell shell(
        dashboardServiceFor(threeStoreSession(backend.server.baseUrl())), [] {}, m_clock);
    QVERIFY(shown(shell));
    // The first request must have reached the server before the period changes. Otherwise the
    // second could be counted as number 1 and get the slow answer meant for the first.
    QTRY_COMPARE(answered, 1);
    QVERIFY(DashboardDriver(shell).chooseQuickRange(30));
    QTRY_COMPARE(shell.contentState(), DashboardShell::ContentState::Loaded);
    // The second load is shown although the first, started earlier, is still unanswered.
    QCOMPARE(shell.data()->sales.value, 222.0);
    QTest::qWait(600); // past the first answer, which nothing shows once it is dropped
    QCOMPARE(shell.data()->sales.value, 222.0);
}

void TestDashboardShell::reloadReplacesAndLetsGoOfEarlierData()
{
    Backend backend;
    backend.summary = summaryWithSales(111);
    DashboardShell shell(
        dashboardServiceFor(threeStoreSession(backend.server.baseUrl())), [] {}, m_clock);
    QVERIFY(shown(shell));
    QTRY_COMPARE(shell.contentState(), DashboardShell::ContentState::Loaded);
    // A weak pointer watches the data without keeping it alive; a shared one held here would make
    // the check at the end impossible to pass.
    const std::weak_ptr<const DashboardData> earlier = shell.data();
    // The pointer returned by lock lives only until the end of this statement, so it does not hold
    // the data either.
    QCOMPARE(earlier.lock()->sales.value, 111.0);

    backend.summary = summaryWithSales(222);
    QVERIFY(DashboardDriver(shell).refresh());
    // The refresh has already set the state to Loading, so this waits for the new load and cannot
    // be satisfied by the old one.
    QTRY_COMPARE(shell.contentState(), DashboardShell::ContentState::Loaded);
    QCOMPARE(shell.data()->sales.value, 222.0);
    // Freed elsewhere, but freed.
    QTRY_VERIFY(earlier.expired());
}

void TestDashboardShell::failuresOfferTheRightAction_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("action");
    // The server sends the same message with both statuses. For a 401 the expected text differs
    // from it, so that text has to come from the application and not from the answer.
    QTest::newRow("expired session")
        << 401 << "Sessao do Quova expirada. Entre novamente para renovar o acesso."
        << "Entrar novamente";
    QTest::newRow("other failure") << 500 << "Falha no motor de dados"
                                   << "Tentar novamente";
}

void TestDashboardShell::failuresOfferTheRightAction()
{
    QFETCH(int, status);
    QFETCH(QString, message);
    QFETCH(QString, action);
    Backend backend;
    // Each request fails with the row's status, the store directory's included.
    backend.server.setHandler([status](const RecordedRequest &) {
        return ScriptedResponse::json(status, R"({"message":"Falha no motor de dados"})");
    });
    // The shell's second argument is what it calls to log the user out; counting the calls shows
    // whether the button led there.
    int logouts = 0;
    DashboardShell shell(
        dashboardServiceFor(threeStoreSession(backend.server.baseUrl())),
        [&] { ++logouts; },
        m_clock);
    shell.resize(1000, 700);
    shell.show();
    QTRY_COMPARE(shell.contentState(), DashboardShell::ContentState::Failed);
    auto *banner = shell.findChild<StatusBanner *>(QStringLiteral("dashboardFailureBanner"));
    QVERIFY(banner);
    QCOMPARE(banner->message(), message);
    QCOMPARE(banner->tone(), StatusTone::error);
    auto *button = shell.findChild<QPushButton *>(QStringLiteral("dashboardFailureAction"));
    QCOMPARE(button->text(), action);
    // Taken right before the click, so the comparison below measures the retry alone, however many
    // loads came earlier.
    const qsizetype before = backend.summaries().size();
    QTest::mouseClick(button, Qt::LeftButton);
    // One button has two meanings. After an expired session it logs out, since a retry would fail
    // in the same way; after other failures it loads again and must not log out.
    if (status == 401) {
        QCOMPARE(logouts, 1);
    } else {
        QCOMPARE(logouts, 0);
        QTRY_COMPARE(backend.summaries().size(), before + 1);
    }
}

void TestDashboardShell::failureBannerShowsItsWholeMessage_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("overFigures");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    const QString expired =
        QStringLiteral("Sessao do Quova expirada. Entre novamente para renovar o acesso.");
    // On one line when wide, on two at 480.
    const QString unreachable = QStringLiteral("Falha de conexao: Connection refused");
    // Two rows at each width, six in all: an expired session when nothing has been loaded yet, and
    // an unreachable data engine over figures that stay on the page.
    for (const int width : {480, 760, 1280}) {
        QTest::addRow("%d wide", width) << width << false << 401 << expired;
        QTest::addRow("%d wide, over figures", width) << width << true << 503 << unreachable;
    }
}

// The banner is narrower than the content area: its message wraps to the
// width it is given, not to the area's, also where it stands over figures.
void TestDashboardShell::failureBannerShowsItsWholeMessage()
{
    QFETCH(int, width);
    QFETCH(bool, overFigures);
    QFETCH(int, status);
    QFETCH(QString, message);
    Backend backend;
    // Over figures the first load has to succeed, so there the failing status is set only
    // afterwards, just before the reload.
    backend.summaryStatus = overFigures ? 200 : status;
    backend.failureMessage = message.toUtf8();
    DashboardShell shell(
        dashboardServiceFor(threeStoreSession(backend.server.baseUrl())), [] {}, m_clock);
    // Over figures, the banner is first laid out wide, then at the width.
    shell.resize(overFigures ? 1280 : width, 720);
    shell.show();
    QVERIFY(QTest::qWaitForWindowExposed(&shell));
    if (overFigures) {
        QTRY_COMPARE(shell.contentState(), DashboardShell::ContentState::Loaded);
        backend.summaryStatus = status;
        // F5 asks for the same period and stores again. That is the case in which old figures are
        // kept, so the failure ends as a banner above them.
        QTest::keyClick(&shell, Qt::Key_F5);
        QTRY_VERIFY(shell.showsStaleData());
        // The banner is laid out at 1280 before the window shrinks. Only then does the test show
        // that the message is wrapped anew, and not left at the height it needed on one line.
        QVERIFY(waitUntilLaidOut(&shell));
        shell.resize(width, 720);
    } else {
        QTRY_COMPARE(shell.contentState(), DashboardShell::ContentState::Failed);
    }
    auto *banner = shell.findChild<StatusBanner *>(QStringLiteral("dashboardFailureBanner"));
    QVERIFY(banner);
    QTRY_VERIFY(banner->isVisible());
    // A resize or a new text only posts a layout request. Delivering the posted ones here settles
    // the label's geometry before it is measured.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const auto *label = banner->findChild<QLabel *>(QStringLiteral("statusBannerMessage"));
    QCOMPARE(label->text(), message);
    // Saved before the check, so a failing run leaves a picture of what was cut.
    saveScreenshot(&shell,
                   overFigures ? QStringLiteral("dashboard-stale-failure-%1").arg(width)
                               : QStringLiteral("dashboard-session-expired-%1").arg(width));
    // The helper returns a reason, or an empty string when the whole text fits; the reason becomes
    // the failure message of the check below.
    const QString cut = labelCutReason(label, &shell);
    QVERIFY2(cut.isEmpty(), qPrintable(cut));
}

void TestDashboardShell::failedReloadKeepsTheFiguresUnderTheFailure_data()
{
    QTest::addColumn<Reload>("reload");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("action");
    const QString failed = QStringLiteral("Falha no motor de dados");
    const QString retry = QStringLiteral("Tentar novamente");
    // The rows differ in how the reload starts and in the status it gets. Three ways belong to the
    // user and one to the timer that follows a price request; all must end in the same stale page.
    QTest::newRow("F5") << Reload::f5Key << 500 << failed << retry;
    QTest::newRow("refresh button") << Reload::refreshButton << 503 << failed << retry;
    QTest::newRow("today again") << Reload::sameQuickRange << 500 << failed << retry;
    QTest::newRow("price confirmation refresh")
        << Reload::confirmationRefresh << 500 << failed << retry;
    QTest::newRow("session expired")
        << Reload::f5Key << 401
        << QStringLiteral("Sessao do Quova expirada. Entre novamente para renovar o acesso.")
        << QStringLiteral("Entrar novamente");
}

// A reload that fails while figures are shown keeps them, dimmed, under the
// failure and the time they were loaded, across pages, until a load succeeds.
void TestDashboardShell::failedReloadKeepsTheFiguresUnderTheFailure()
{
    QFETCH(Reload, reload);
    QFETCH(int, status);
    QFETCH(QString, message);
    QFETCH(QString, action);
    Backend backend;
    // A clock of its own, because this test moves it and the other tests count on the shared one
    // standing still. 09:42 is the time that has to appear on the stamp.
    ManualClock clock(QDateTime(QDate(2025, 3, 7), QTime(9, 42)));
    DashboardShellOptions options;
    // With an hour between ticks, and only one of them, no refresh can slip in by itself, and the
    // count of loads stays exact.
    options.priceRefreshInterval = std::chrono::hours(1); // ticks only when the test says
    options.priceRefreshTicks = 1;
    int logouts = 0;
    DashboardShell shell(
        dashboardServiceFor(threeStoreSession(backend.server.baseUrl())),
        [&] { ++logouts; },
        clock,
        options);
    QVERIFY(shown(shell));
    QTRY_COMPARE(shell.contentState(), DashboardShell::ContentState::Loaded);
    const QString figures = formatBrazilianCurrency(1500);
    QTRY_COMPARE(shownSales(shell), figures);
    QVERIFY(!shownStamp(shell));
    QTimer *confirmation = nullptr;
    if (reload == Reload::confirmationRefresh) {
        // The confirmation timer belongs to a price request, so one has to be made first, while
        // the backend still answers well. It brings a reload of its own, which should be over
        // before the loads are counted.
        QVERIFY(waitFor(shell.pageContext().callbacks.requestPriceChange(productOneDraft())));
        QTRY_COMPARE(shell.contentState(), DashboardShell::ContentState::Loaded);
        confirmation = shell.findChild<QTimer *>(QStringLiteral("priceConfirmationTimer"));
        QVERIFY(confirmation);
    }
    // The stamp gives the time of the figures, not of the failure.
    clock.advance(3600);
    // It is now 10:42. A stamp wrongly taken from the failure would read 10:42 and not 09:42. From
    // here on the summary fails until the status is set back.
    backend.summaryStatus = status;
    const qsizetype loads = backend.summaries().size();
    // The pointer becomes null if the page is destroyed, so the comparison further down also fails
    // for a page that was rebuilt in the meantime.
    const QPointer<QWidget> pageBefore = shell.currentContent();
    DashboardDriver user(shell);
    switch (reload) {
    case Reload::f5Key:
        QTest::keyClick(&shell, Qt::Key_F5);
        break;
    case Reload::refreshButton:
        QVERIFY(user.refresh());
        break;
    case Reload::sameQuickRange:
        // A range of one day is today alone, the period the shell opened with. Choosing it again
        // therefore counts as a reload of the same question, and the figures may stay.
        QVERIFY(user.chooseQuickRange(1));
        break;
    case Reload::confirmationRefresh:
        // Changing the interval of a running timer restarts it with the new one, so the tick comes
        // after 10 ms instead of an hour.
        confirmation->setInterval(10);
        break;
    }
    // The request is awaited first and its effect second. The stamp then belongs to the load just
    // started, of which there must be exactly one.
    QTRY_COMPARE(backend.summaries().size(), loads + 1);
    QTRY_VERIFY(shownStamp(shell));

    // The state describes what is on the page, and that is still loaded data; only showsStaleData
    // tells that the latest load failed.
    QCOMPARE(shell.contentState(), DashboardShell::ContentState::Loaded);
    QVERIFY(shell.showsStaleData());
    QCOMPARE(shownSales(shell), figures);
    if (reload == Reload::confirmationRefresh)
        QCOMPARE(shell.currentContent(), pageBefore.data()); // the page stayed as it was
    StaleDataStamp *stamp = shownStamp(shell);
    QCOMPARE(stamp->text(), QStringLiteral("Dados de 07/03 09:42"));
    QCOMPARE(stamp->accessibleName(), stamp->text());
    auto *banner = shell.findChild<StatusBanner *>(QStringLiteral("dashboardFailureBanner"));
    QVERIFY(banner && banner->isVisible());
    QCOMPARE(banner->message(), message);
    QCOMPARE(banner->tone(), StatusTone::error);
    QCOMPARE(banner->action()->text(), action);
    // Above the page, which is dimmed but still there to read and scroll.
    QWidget *content = shell.currentContent();
    // Both edges are converted to the shell's coordinates, since the two widgets need not have the
    // same parent. The bottom of the banner may touch the top of the page but not overlap it.
    QVERIFY(banner->mapTo(&shell, QPoint(0, banner->height())).y() <=
            content->mapTo(&shell, QPoint(0, 0)).y());
    // Only direct children are searched. The veil's geometry is relative to its parent, so it can
    // be compared with the page's own rectangle only if the page is that parent.
    auto *veil = content->findChild<StaleDataVeil *>(QString(), Qt::FindDirectChildrenOnly);
    QVERIFY(veil && veil->isVisible());
    QCOMPARE(veil->geometry(), content->rect());
    // Mouse events pass through the veil to the widgets below; without this attribute the dimmed
    // page could be neither scrolled nor clicked.
    QVERIFY(veil->testAttribute(Qt::WA_TransparentForMouseEvents));

    // Another page of the same figures is old too.
    QVERIFY(user.openPage(DashboardPageId::financeiro));
    QTRY_VERIFY(user.shows(DashboardPageId::financeiro) && shownStamp(shell));
    QCOMPARE(shownStamp(shell)->text(), QStringLiteral("Dados de 07/03 09:42"));
    QVERIFY(user.openPage(DashboardPageId::overview));
    QTRY_VERIFY(user.shows(DashboardPageId::overview) && shownStamp(shell));

    // For an expired session the action logs out and there is no retry, so that row ends here.
    if (status == 401) {
        QTest::mouseClick(shell.findChild<QPushButton *>(QStringLiteral("dashboardFailureAction")),
                          Qt::LeftButton);
        QCOMPARE(logouts, 1);
        return;
    }
    // A retry that fails again keeps the time of the figures.
    QTest::mouseClick(shell.findChild<QPushButton *>(QStringLiteral("dashboardFailureAction")),
                      Qt::LeftButton);
    // The failed reload and this retry make two. Opening the two other pages in between has
    // therefore asked the server for nothing.
    QTRY_COMPARE(backend.summaries().size(), loads + 2);
    QTRY_VERIFY(shownStamp(shell));
    QCOMPARE(shownStamp(shell)->text(), QStringLiteral("Dados de 07/03 09:42"));

    // The data engine is back: fresh figures, nothing old left on the page.
    backend.summaryStatus = 200;
    backend.summary = summaryWithSales(2500);
    QTest::mouseClick(shell.findChild<QPushButton *>(QStringLiteral("dashboardFailureAction")),
                      Qt::LeftButton);
    // Waiting for the new figure itself leaves no doubt about which load is shown, since 2 500 can
    // only come from the summary set just now.
    QTRY_COMPARE(shownSales(shell), formatBrazilianCurrency(2500));
    QVERIFY(!shell.showsStaleData());
    // Not only hidden but gone: the search has no regard for visibility and must find neither
    // stamp nor veil anywhere in the shell.
    QTRY_VERIFY(!shell.findChild<StaleDataStamp *>());
    QTRY_VERIFY(!shell.findChild<StaleDataVeil *>());
    QVERIFY(!shell.findChild<StatusBanner *>(QStringLiteral("dashboardFailureBanner")));
    // The clock moves only when told to, so the time of the load can be compared exactly: it is
    // now 10:42, no longer 09:42.
    QCOMPARE(shell.dataLoadedAt(), clock.now());
}

void TestDashboardShell::failedChangeOfQuestionClearsThePage_data()
{
    QTest::addColumn<QString>("change");
    // Each row changes what is asked, the period in three of them and the stores in the last.
    // These are the same kinds of action that work in the header when the server answers.
    QTest::newRow("quick range") << "7D";
    QTest::newRow("month") << "month";
    QTest::newRow("period") << "period";
    QTest::newRow("store") << "store";
}

// Figures of another period or other stores would answer another question: a
// change that fails shows the failure alone, and so does its retry.
void TestDashboardShell::failedChangeOfQuestionClearsThePage()
{
    QFETCH(QString, change);
    Backend backend;
    DashboardShell shell(
        dashboardServiceFor(threeStoreSession(backend.server.baseUrl())), [] {}, m_clock);
    QVERIFY(shown(shell));
    // The figures must be on screen before the failure; otherwise their absence afterwards would
    // prove nothing.
    QTRY_COMPARE(shownSales(shell), formatBrazilianCurrency(1500));

    backend.summaryStatus = 500;
    DashboardDriver user(shell);
    if (change == QLatin1String("7D"))
        QVERIFY(user.chooseQuickRange(7));
    else if (change == QLatin1String("month"))
        QVERIFY(user.chooseMonth(QDate(2025, 1, 1)));
    else if (change == QLatin1String("period"))
        QVERIFY(user.choosePeriod(QDate(2025, 2, 1), QDate(2025, 2, 10)));
    else
        QVERIFY(user.toggleStore(QStringLiteral("2")));
    // Here the state becomes Failed, unlike a failed reload of the same question, which leaves it
    // at Loaded.
    QTRY_COMPARE(shell.contentState(), DashboardShell::ContentState::Failed);
    QVERIFY(!shell.showsStaleData());
    // The load time goes together with the figures, so nothing is left from which a stamp could be
    // made.
    QVERIFY(!shell.dataLoadedAt());
    QCOMPARE(shownSales(shell), QString());
    QVERIFY(!shownStamp(shell));
    QVERIFY(!shell.findChild<StaleDataVeil *>());
    QVERIFY(shell.findChild<StatusBanner *>(QStringLiteral("dashboardFailureBanner")));

    const qsizetype loads = backend.summaries().size();
    QTest::mouseClick(shell.findChild<QPushButton *>(QStringLiteral("dashboardFailureAction")),
                      Qt::LeftButton);
    // The retry repeats the changed question, not the one that had worked before. The old figures
    // must not come back with it, even though it fails again.
    QTRY_COMPARE(backend.summaries().size(), loads + 1);
    QTRY_COMPARE(shell.contentState(), DashboardShell::ContentState::Failed);
    QCOMPARE(shownSales(shell), QString());
    QVERIFY(!shownStamp(shell));
}

void TestDashboardShell::priceChangeRefreshesTenTimes()
{
    Backend backend;
    DashboardShellOptions options;
    // Short enough for the whole sequence to run within the test; nine refreshes at 40 ms take a
    // little over a third of a second.
    options.priceRefreshInterval = std::chrono::milliseconds(40);
    // Held by pointer so that the test can destroy the shell in the middle of a running sequence.
    auto shell = std::make_unique<DashboardShell>(
        dashboardServiceFor(threeStoreSession(backend.server.baseUrl())), [] {}, m_clock, options);
    QTRY_COMPARE(shell->contentState(), DashboardShell::ContentState::Loaded);
    const qsizetype before = backend.summaries().size();

    PriceChangeDraft draft{QStringLiteral("1"),
                           QStringLiteral("p1"),
                           QStringLiteral("123"),
                           QStringLiteral("ARROZ 5KG"),
                           24.9,
                           22.9,
                           QStringLiteral("regular"),
                           std::nullopt};
    // The request goes through the callback that a page is given, so the path from a page to the
    // server is covered as well.
    auto request = shell->pageContext().callbacks.requestPriceChange(draft);
    QVERIFY(waitFor(request));
    // Once the sequence has stopped the count can no longer grow, so the next check is not merely
    // a moment at which it happened to be 10.
    QTRY_VERIFY(!shell->priceConfirmationRunning());
    // The reload and nine refreshes; the timer is stopped, so no more follow.
    QTRY_COMPARE(backend.summaries().size() - before, qsizetype(10));

    // A new request starts the sequence again; closing the dashboard stops it.
    QVERIFY(waitFor(shell->pageContext().callbacks.requestPriceChange(draft)));
    // Shows that the sequence is under way when the shell is destroyed; without this the silence
    // afterwards could simply mean that nothing had been started.
    QVERIFY(shell->priceConfirmationRunning());
    shell.reset();
    QTest::qWait(100); // a request already on its way may still arrive
    // The count is taken only after the short wait, so a refresh sent just before closing is not
    // mistaken for one sent after it.
    const qsizetype atClose = backend.summaries().size();
    QTest::qWait(300); // several refresh intervals: none may come
    QCOMPARE(backend.summaries().size(), atClose);
}

void TestDashboardShell::pendingRequestsCountOnThePricesItem()
{
    Backend backend;
    auto shell = std::make_unique<DashboardShell>(
        dashboardServiceFor(threeStoreSession(backend.server.baseUrl())), [] {}, m_clock);
    QTRY_COMPARE(shell->contentState(), DashboardShell::ContentState::Loaded);
    auto *navigation = shell->findChild<DashboardBottomNavigation *>();
    QVERIFY(navigation);
    // The pages get the shell's tracker, so it outlives their rebuilds.
    QCOMPARE(shell->pageContext().priceRequests.get(), shell->priceRequests());
    QVERIFY(shell->pageContext().productPhotos);

    PriceChangeDraft draft{QStringLiteral("1"),
                           QStringLiteral("p1"),
                           QStringLiteral("123"),
                           QStringLiteral("ARROZ 5KG"),
                           24.9,
                           22.9,
                           QStringLiteral("regular"),
                           std::nullopt};
    // Recorded straight in the tracker, without a request to the server. The badge follows at
    // once, so no waiting check is needed.
    shell->priceRequests()->recordPriceChange(draft, QStringLiteral("Centro"));
    QCOMPARE(navigation->badgeCount(DashboardPageId::operacional), 1);
    // An observation of 22,90 for the same store and product, which is the price asked for and not
    // the earlier 24,90, settles the request. The count falls from 1 to 0.
    StorePrices store;
    store.storeId = QStringLiteral("1");
    StoreProductPrice confirmed;
    confirmed.productId = QStringLiteral("p1");
    confirmed.currentPrice = 22.9;
    store.products = {confirmed};
    shell->priceRequests()->observe(QList<StorePrices>{store});
    QCOMPARE(navigation->badgeCount(DashboardPageId::operacional), 0);
}

void TestDashboardShell::pageCallbacksWriteBackThroughTheShell_data()
{
    QTest::addColumn<QString>("callback");
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("reloads");
    // The last column says whether the summary has to be loaded again. New goals and a switched
    // promotion change what it shows; the ABC settings are stored without a reload.
    QTest::newRow("monthly goals") << "goals"
                                   << "/api/orvex/dashboard/goals/monthly" << true;
    QTest::newRow("promotion status") << "promotion"
                                      << "/api/orvex/dashboard/promotions/status/changes" << true;
    QTest::newRow("ABC settings") << "abc"
                                  << "/api/orvex/dashboard/benchmark/operacional" << false;
}

// What a page holds is only its context: the callbacks in it must reach the
// service through the shell, and reload when the shell's contract says so.
void TestDashboardShell::pageCallbacksWriteBackThroughTheShell()
{
    QFETCH(QString, callback);
    QFETCH(QString, path);
    QFETCH(bool, reloads);
    Backend backend;
    DashboardShell shell(
        dashboardServiceFor(threeStoreSession(backend.server.baseUrl())), [] {}, m_clock);
    QTRY_COMPARE(shell.contentState(), DashboardShell::ContentState::Loaded);
    const qsizetype before = backend.summaries().size();

    // The context is taken once and used from this variable, as a page does that keeps the one it
    // was built with.
    const DashboardPageContext context = shell.pageContext();
    QCOMPARE(context.selectedStores().size(), 3);
    QCOMPARE(context.startDate, shell.startDate());
    QFuture<void> request;
    // One entry stands for one store and its goal: store 1, 50 000 for the month.
    if (callback == QLatin1String("goals"))
        request = context.callbacks.saveMonthlyGoals({{QStringLiteral("1"), 50000.0}});
    else if (callback == QLatin1String("promotion"))
        request = context.callbacks.requestPromotionStatusChange(
            {QStringLiteral("1"), QStringLiteral("77"), false});
    else
        request = context.callbacks.saveAbcCurveSettings(AbcCurveSettings{});
    QVERIFY(waitFor(request));

    const QList<RecordedRequest> requests = backend.server.requests();
    // The method is checked along with the path, because reading from the same address would not
    // show that anything was written.
    const bool sent = std::any_of(requests.cbegin(), requests.cend(), [&](const auto &r) {
        return r.path() == path && r.method == "POST";
    });
    QVERIFY(sent);
    if (reloads)
        QTRY_COMPARE(backend.summaries().size(), before + 1);
    // Both outcomes need this pause: a row without a reload must stay at zero further loads and
    // the others at exactly one, which a check made at once could not prove.
    QTest::qWait(50); // no further load may follow
    QCOMPARE(backend.summaries().size(), before + (reloads ? 1 : 0));
}

// A write-back with a large answer ends on a worker thread (the client reads
// such answers there); the reload it starts builds widgets and must run on
// the shell's thread.
void TestDashboardShell::reloadAfterAWriteBackRunsOnTheUiThread()
{
    Backend backend;
    // The filler alone is as long as the threshold, and the JSON around it takes the answer beyond
    // it, so the size stays right if the threshold changes.
    const QByteArray largeAnswer =
        R"({"recebido":")" + QByteArray(ApiClient::kWorkerDecodeThreshold, 'x') + R"("})";
    backend.server.setHandler([&backend, &largeAnswer](const RecordedRequest &request) {
        if (request.path() == kResumo)
            return ScriptedResponse::json(200, backend.summary);
        // Only the answer to the goals is large. The summaries stay small, so it is the end of the
        // write-back that puts the following reload to the test.
        if (request.path() == kMonthlyGoals)
            return ScriptedResponse::json(200, largeAnswer);
        return ScriptedResponse::json(404, "{}");
    });
    DashboardShell shell(
        dashboardServiceFor(threeStoreSession(backend.server.baseUrl())), [] {}, m_clock);
    QTRY_COMPARE(shell.contentState(), DashboardShell::ContentState::Loaded);
    const qsizetype before = backend.summaries().size();

    QVERIFY(
        waitFor(shell.pageContext().callbacks.saveMonthlyGoals({{QStringLiteral("1"), 50000.0}})));
    // The load proves that the reload started, and the state below that the page was built; only
    // then is there a widget to examine.
    QTRY_COMPARE(backend.summaries().size(), before + 1);
    QTRY_COMPARE(shell.contentState(), DashboardShell::ContentState::Loaded);
    auto *content = shell.findChild<QWidget *>(QStringLiteral("dashboardContent"));
    QVERIFY(content);
    // An object belongs to the thread it was created on, so this tells afterwards where the reload
    // built the page.
    QCOMPARE(content->thread(), shell.thread());
}

void TestDashboardShell::salesPageOpensOnItsFirstTabAfterAReload()
{
    Backend backend;
    DashboardShell shell(
        dashboardServiceFor(threeStoreSession(backend.server.baseUrl())), [] {}, m_clock);
    shell.resize(1000, 700);
    shell.show();
    QTRY_COMPARE(shell.contentState(), DashboardShell::ContentState::Loaded);
    DashboardDriver user(shell);
    QVERIFY(user.openPage(DashboardPageId::vendas));
    // The lookup is repeated at each call because a reload replaces the selector. While the old
    // and the new page exist side by side it finds two and returns null, so a waiting check goes
    // on until one is left.
    const auto currentTabs = [&shell] {
        const auto all = shell.findChildren<SegmentedSelector *>(QStringLiteral("vendasTabs"));
        return all.size() == 1 ? all.first() : nullptr; // the replaced page is gone
    };
    QTRY_VERIFY(currentTabs());
    SegmentedSelector *tabs = currentTabs();
    QCOMPARE(tabs->currentIndex(), 0);
    QTRY_VERIFY(shell.findChild<QWidget *>(QStringLiteral("vendasHorarioTab"))->isVisible());

    QTest::mouseClick(tabs->segment(1), Qt::LeftButton);
    QCOMPARE(tabs->currentIndex(), 1);
    // First the tab has to exist, then it has to be visible. The second check dereferences the
    // result, so the order of the two cannot be swapped.
    QTRY_VERIFY(shell.findChild<QWidget *>(QStringLiteral("vendasComparativosTab")));
    QTRY_VERIFY(shell.findChild<QWidget *>(QStringLiteral("vendasComparativosTab"))->isVisible());
    QVERIFY(!shell.findChild<QWidget *>(QStringLiteral("vendasHorarioTab"))->isVisible());

    // Becomes null when the old page is destroyed, which tells a rebuilt page from one that merely
    // went back to its first tab.
    const QPointer<SegmentedSelector> before = tabs;
    QVERIFY(user.chooseQuickRange(7));
    QTRY_COMPARE(shell.contentState(), DashboardShell::ContentState::Loaded);
    // Both halves are needed: the old selector gone and exactly one new one in place, before its
    // index is read.
    QTRY_VERIFY(!before && currentTabs());
    QCOMPARE(currentTabs()->currentIndex(), 0);
}

void TestDashboardShell::summarySectionStaysAcrossReloadsNotAcrossPages()
{
    Backend backend;
    DashboardShell shell(
        dashboardServiceFor(threeStoreSession(backend.server.baseUrl())), [] {}, m_clock);
    shell.resize(1280, 720);
    shell.show();
    QTRY_COMPARE(shell.contentState(), DashboardShell::ContentState::Loaded);
    DashboardDriver user(shell);
    QVERIFY(user.openPage(DashboardPageId::resumo));
    // Looked up at every use, because a reload and a change of page each replace the screen; a
    // pointer kept here would soon be dangling.
    const auto screen = [&shell] {
        return shell.findChild<ResumoScreen *>();
    };
    QTRY_VERIFY(screen());
    auto *sections =
        screen()->findChild<SegmentedSelector *>(QStringLiteral("resumoSectionSelector"));
    QVERIFY(sections);
    QTRY_VERIFY(sections->segment(2)->isVisible());
    // The third segment, index 2, is the goals section. It differs from movimento, the section
    // expected at the very end, so a lost choice cannot pass unnoticed.
    QTest::mouseClick(sections->segment(2), Qt::LeftButton);
    QCOMPARE(screen()->section(), detail::ResumoSection::metas);

    const QPointer<ResumoScreen> before = screen();
    QVERIFY(user.refresh());
    QTRY_COMPARE(shell.contentState(), DashboardShell::ContentState::Loaded);
    QTRY_VERIFY(!before); // built anew after the load
    QTRY_VERIFY(screen());
    // The screen is a new object but opens on the section chosen before. The sales page behaves
    // differently and returns to its first tab.
    QCOMPARE(screen()->section(), detail::ResumoSection::metas);

    QVERIFY(user.openPage(DashboardPageId::overview));
    QTRY_VERIFY(!screen()); // the old page is gone
    QVERIFY(user.openPage(DashboardPageId::resumo));
    QTRY_VERIFY(screen());
    // Leaving for another page ends the memory of the section, so the summary page opens on
    // movimento again.
    QCOMPARE(screen()->section(), detail::ResumoSection::movimento);
}

void TestDashboardShell::attentionLinesOpenTheirPages_data()
{
    // The line's position on the attention card. The summary in the test produces three lines, and
    // each row clicks one of them.
    QTest::addColumn<int>("line");
    QTest::addColumn<DashboardPageId>("page");
    QTest::newRow("sold below cost") << 0 << DashboardPageId::benchmark;
    QTest::newRow("sold without stock") << 1 << DashboardPageId::operacional;
    QTest::newRow("a store behind its goal") << 2 << DashboardPageId::resumo;
}

void TestDashboardShell::attentionLinesOpenTheirPages()
{
    QFETCH(int, line);
    QFETCH(DashboardPageId, page);
    // At 10:00 on 7 March, 6 days of the month are complete and 25 left:
    // store 1 sells 166,67 a day and needs 1 200; store 2 reached its goal.
    Backend backend;
    // Rice with a profit of -2 gives the first line and milk sold today at a stock of 0 the
    // second. For the third, store 1 has sold 1 000 in 6 days, about 166,67 a day, while (31 000 -
    // 1 000) / 25 = 1 200 a day are needed. Store 2 has 5 000 against a goal of 3 100 and adds no
    // line. The month's totals are the sums of both stores.
    backend.summary = R"({"metrics": {"sales": 1500, "tickets": 12},
        "resumo": {"monthSales": {"salesTotal": 6000, "goal": 34100, "remainingDays": 25}},
        "vendas": {"comparative": {"monthlyStoreSales": [
            {"storeId": 1, "total": 1000, "goal": 31000},
            {"storeId": 2, "total": 5000, "goal": 3100}]}},
        "operacional": {"precos": {"storePrices": [{"storeId": "1", "storeName": "Centro",
            "products": [{"productId": "p1", "productName": "Leite", "currentPrice": 5,
                          "stockBalance": 0, "lastSaleDate": "2025-03-07T09:00:00"}]}]}},
        "abcCurve": {"products": [{"description": "Arroz", "salesTotal": 10, "profitTotal": -2}]}})";
    DashboardShell shell(
        dashboardServiceFor(threeStoreSession(backend.server.baseUrl())), [] {}, m_clock);
    QVERIFY(shown(shell, QSize(1280, 720)));
    DashboardDriver user(shell);
    QTRY_VERIFY(user.shows(DashboardPageId::overview));
    // An empty list while there is no card lets the check below keep trying instead of reading
    // through a null pointer.
    const auto lines = [&shell] {
        auto *card = shell.findChild<OverviewAttentionCard *>();
        return card ? card->lineButtons() : QList<OverviewAttentionLine *>{};
    };
    QTRY_COMPARE(lines().size(), 3);
    OverviewAttentionLine *clicked = lines()[line];
    QTRY_VERIFY(clicked->isVisible());
    QTest::mouseClick(clicked, Qt::LeftButton);

    QTRY_VERIFY(user.shows(page));
    QCOMPARE(shell.pageId(), page);
    // The header must change with the page; its title is compared with the page table, not with a
    // text repeated here.
    QCOMPARE(shell.header()->findChild<QLabel *>(QStringLiteral("headerTitle"))->text(),
             dashboardPage(page).title);
    if (page == DashboardPageId::benchmark) {
        // On the ABC curve, showing only the products sold at a loss; a
        // reload starts on the first tab again.
        auto *screen = shell.findChild<OperationalBenchmarkScreen *>();
        QVERIFY(screen);
        QCOMPARE(screen->selectedTab(), 1);
        QVERIFY(screen->negativesOnly());
        // The line asked for tab 1, but only for this opening. After a refresh the page is a new
        // object and stands on tab 0.
        const QPointer<OperationalBenchmarkScreen> before = screen;
        QVERIFY(user.refresh());
        QTRY_VERIFY(!before);
        QTRY_VERIFY(user.shows(page));
        QCOMPARE(shell.findChild<OperationalBenchmarkScreen *>()->selectedTab(), 0);
    }
    if (page == DashboardPageId::resumo) {
        // On its goals, where the store's row leads the ranking.
        auto *screen = shell.findChild<ResumoScreen *>();
        QVERIFY(screen);
        QCOMPARE(screen->section(), detail::ResumoSection::metas);
        auto *ranking = screen->findChild<ResumoGoalRankingCard *>();
        QTRY_VERIFY(ranking && ranking->isVisible());
        // Store 1 is the one behind its goal, so finding it in the first row shows that the line
        // led to the place that explains it.
        QCOMPARE(ranking->rows().constFirst()->standing().storeId, QStringLiteral("1"));
    }
}

PrecosOperacionalScreen *TestDashboardShell::shownPricesPage(const DashboardShell &shell)
{
    // Null stands for not ready yet. While a load runs, the page found might be the one about to
    // be replaced.
    if (shell.contentState() != DashboardShell::ContentState::Loaded)
        return nullptr;
    for (PrecosOperacionalScreen *page : shell.findChildren<PrecosOperacionalScreen *>()) {
        // A page still waiting for its item search is not ready either: the answer may exchange
        // the tiles a test is about to use.
        if (page->isVisible() && !page->isSearching())
            return page;
    }
    return nullptr;
}

bool TestDashboardShell::showOneStorePrices(DashboardShell &shell)
{
    if (!shown(shell, QSize(1280, 720)))
        return false;
    DashboardDriver user(shell);
    // Switching off stores 2 and 3 leaves store 1, the store that storePrices describes. Each
    // toggle starts a load, so the helper waits for Loaded before it opens the page.
    if (!user.toggleStore(QStringLiteral("2")) || !user.toggleStore(QStringLiteral("3")))
        return false;
    const bool loaded = QTest::qWaitFor(
        [&] { return shell.contentState() == DashboardShell::ContentState::Loaded; });
    return loaded && user.openPage(DashboardPageId::operacional) &&
           QTest::qWaitFor([&] { return shownPricesPage(shell) != nullptr; });
}

void TestDashboardShell::priceDialogOpenDuringAReloadStillSends_data()
{
    QTest::addColumn<QString>("reload");
    QTest::addColumn<int>("priceRequests"); // sent by the end, the dialog's included
    // Two price requests here, the earlier one for product 2 and the one typed into the dialog. In
    // the other row the first write is a promotion, so only the dialog's counts.
    QTest::newRow("confirmation tick after an earlier price request") << "tick" << 2;
    QTest::newRow("reload after a promotion switched a moment before") << "write-back" << 1;
}

// The page a dialog was opened from is replaced by the reload, but the
// price typed afterwards is sent all the same and its outcome told.
void TestDashboardShell::priceDialogOpenDuringAReloadStillSends()
{
    QFETCH(QString, reload);
    QFETCH(int, priceRequests);
    Backend backend;
    backend.showPrices(3);
    DashboardShellOptions options;
    // The interval leaves time to open the dialog before the first tick reloads the page, and
    // keeps the wait for that tick short.
    options.priceRefreshInterval = std::chrono::milliseconds(150);
    DashboardShell shell(
        dashboardServiceFor(threeStoreSession(backend.server.baseUrl())), [] {}, m_clock, options);
    QVERIFY(showOneStorePrices(shell));

    if (reload == QLatin1String("tick")) {
        // A different product from the one in the dialog, so the body of the last request shows
        // which of the two was sent.
        const PriceChangeDraft earlier{QStringLiteral("1"),
                                       QStringLiteral("p2"),
                                       QStringLiteral("2"),
                                       QStringLiteral("Produto 2"),
                                       12,
                                       11.5,
                                       QStringLiteral("regular"),
                                       std::nullopt};
        QVERIFY(waitFor(shell.pageContext().callbacks.requestPriceChange(earlier)));
        // The request's own reload has to be finished, otherwise the tile clicked below could
        // belong to a page on its way out.
        QTRY_VERIFY(shownPricesPage(shell));
        QVERIFY(shell.priceConfirmationRunning());
    } else {
        // The reload follows the answer to the write, so holding that answer back for 300 ms gives
        // the test time to open the dialog. The returned future is left alone on purpose; waiting
        // for it would let the reload come first.
        backend.writeBackDelayMs = 300;
        shell.pageContext().callbacks.requestPromotionStatusChange(
            {QStringLiteral("1"), QStringLiteral("77"), false});
    }
    // Holding the old data keeps its address in use, so new data cannot be placed there and the
    // comparison of pointers below is reliable.
    const std::shared_ptr<const DashboardData> before = shell.data();

    detail::ItemViewTile *tile = shownPricesPage(shell)->itemTiles().first();
    QVERIFY(tile->header()->chip());
    QTest::mouseClick(tile->header()->chip(), Qt::LeftButton);
    // Searched for from the shell. The pointer becomes null if the dialog is destroyed, so the
    // checks after the reload notice a dialog that went away with its page.
    QPointer<PriceChangeDialog> dialog = shell.findChild<PriceChangeDialog *>();
    QVERIFY(dialog);
    QTRY_VERIFY(shell.data() != before); // the reload ran while the dialog was open
    QTRY_VERIFY(shownPricesPage(shell));
    QVERIFY(dialog && dialog->isVisible());

    // Selecting everything first makes the typed price replace what is in the field, instead of
    // being added to it.
    QTest::keyClick(dialog->field(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(dialog->field(), QStringLiteral("9,90"));
    QTest::keyClick(dialog->field(), Qt::Key_Return);
    QTRY_VERIFY(!dialog);

    QTRY_COMPARE(backend.requestsTo(kPriceChanges).size(), priceRequests);
    QTest::qWait(100); // nor is it sent twice
    const QList<RecordedRequest> sent = backend.requestsTo(kPriceChanges);
    QCOMPARE(sent.size(), priceRequests);
    // The dialog's request is the last one in both rows. The price typed as 9,90 with a decimal
    // comma must arrive as the number 9.9.
    const QJsonObject body = QJsonDocument::fromJson(sent.last().body).object();
    QCOMPARE(body.value(QStringLiteral("productId")).toString(), QStringLiteral("p1"));
    QCOMPARE(body.value(QStringLiteral("requestedPrice")).toDouble(), 9.9);
    // The notice is looked up on the shell, not on the page, since the page the dialog came from
    // no longer exists.
    QTRY_VERIFY(FootNotice::of(&shell) && FootNotice::of(&shell)->isVisible());
    QCOMPARE(FootNotice::of(&shell)->text(),
             QStringLiteral("Alteração de preço enviada para processamento."));
    if (reload == QLatin1String("write-back"))
        QCOMPARE(backend.requestsTo(kPromotionChanges).size(), 1);
}

// After a price request the shell refreshes the summary again and again to
// show the back office's confirmation; none of those refreshes may take away
// what the user is doing on the page meanwhile. A load the user asks for
// still shows its progress.
void TestDashboardShell::confirmationRefreshKeepsWhatTheUserArranged()
{
    Backend backend;
    // Forty products make the list taller than the window, so there is something to scroll; the
    // three of the dialog test would not do for that.
    backend.showPrices(40);
    DashboardShellOptions options;
    // Long enough for no refresh to come while the page is being arranged. The interval is
    // shortened once everything is in place.
    options.priceRefreshInterval = std::chrono::seconds(10);
    DashboardShell shell(
        dashboardServiceFor(threeStoreSession(backend.server.baseUrl())), [] {}, m_clock, options);
    QVERIFY(showOneStorePrices(shell));
    QVERIFY(waitFor(shell.pageContext().callbacks.requestPriceChange(productOneDraft())));
    QTRY_VERIFY(shownPricesPage(shell) && shownPricesPage(shell)->itemTiles().size() == 40);
    QVERIFY(shell.priceConfirmationRunning());

    // A half-typed search, a tile opened, the caret put back into the search
    // and the list scrolled down.
    PrecosOperacionalScreen *page = shownPricesPage(shell);
    QLineEdit *search = page->filters()->searchField();
    QTest::mouseClick(search, Qt::LeftButton);
    QTest::keyClicks(search, QStringLiteral("Produt"));
    // Typing may send searches for the first letters too, so only the last one is compared with
    // the full text.
    const auto searchedFor = [&backend](const QString &query) {
        const QList<RecordedRequest> items = backend.requestsTo(kItems);
        return !items.isEmpty() && items.last().queryValue(QStringLiteral("query")) == query;
    };
    // The search must have been sent and answered. The names of all forty products begin with the
    // typed letters, so the list stays complete.
    QTRY_VERIFY(searchedFor(QStringLiteral("Produt")) && !page->isSearching());
    QTRY_COMPARE(page->itemTiles().size(), 40);
    // A tile without height has not been laid out yet, and scrolling to it would use a wrong
    // position. An empty list would pass this check, so the number of tiles is verified before it.
    const auto laidOut = [page] {
        const QList<detail::ItemViewTile *> tiles = page->itemTiles();
        return std::all_of(
            tiles.cbegin(), tiles.cend(), [](QWidget *t) { return t->height() > 0; });
    };
    QTRY_VERIFY(laidOut());
    // Refreshes replace the tiles, so they are found by product id each time. The result is null
    // while the page is loading or searching, which the waiting checks allow for.
    const auto tileOf = [&shell](const QString &productId) -> detail::ItemViewTile * {
        PrecosOperacionalScreen *shown = shownPricesPage(shell);
        for (detail::ItemViewTile *tile :
             shown ? shown->itemTiles() : QList<detail::ItemViewTile *>()) {
            if (tile->item().product().productId == productId)
                return tile;
        }
        return nullptr;
    };
    auto *content = qobject_cast<QScrollArea *>(shell.currentContent());
    QVERIFY(content);
    detail::ItemViewTile *opened = tileOf(QStringLiteral("p2"));
    QVERIFY(opened);
    content->ensureWidgetVisible(opened);
    opened->setFocus(Qt::TabFocusReason);
    QTest::keyClick(opened, Qt::Key_Space);
    // The tile grows while it opens. Waiting for the end of the animation keeps that movement out
    // of the scroll position recorded below.
    QTRY_VERIFY(opened->isExpanded() && !opened->isAnimating());
    // Watches the list apart from the page: later the list must have been replaced while the page
    // is still the same object.
    const QPointer<QWidget> list = page->viewCard();
    QTest::mouseClick(search, Qt::LeftButton);
    // The caret goes behind the third of six letters. Setting the text again would move it to the
    // end, so position 3 shows that the field was left untouched.
    QTest::keyClick(search, Qt::Key_Home);
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(search, Qt::Key_Right);
    QScrollBar *bar = content->verticalScrollBar();
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    const int offset = bar->value();
    // Strictly between the two ends, so that both a jump to the top and one to the bottom would
    // change the value.
    QVERIFY(offset > 0 && offset < bar->maximum());
    QVERIFY(search->hasFocus());
    QCOMPARE(search->cursorPosition(), 3);

    // The back office confirms meanwhile; the refreshes run at once.
    backend.showPrices(40, 10.5);
    // Created only now, so that indicators of the earlier loads and the search do not count.
    ProgressWatch progress;
    const qsizetype loads = backend.summaries().size();
    auto *timer = shell.findChild<QTimer *>(QStringLiteral("priceConfirmationTimer"));
    QVERIFY(timer);
    // Records each movement of the scroll bar. Comparing only the final position would miss a list
    // that jumps away and comes back.
    QList<int> scrolledTo;
    QObject::connect(bar, &QScrollBar::valueChanged, bar, [&scrolledTo](int value) {
        scrolledTo.append(value);
    });
    // The same for the focus: losing it and getting it back would leave the end state right but
    // interrupt someone who is typing.
    int focusMoves = 0;
    QObject::connect(qApp, &QApplication::focusChanged, bar, [&focusMoves] { ++focusMoves; });
    // The running timer starts over with 50 ms in place of ten seconds, so the whole sequence
    // takes place now.
    timer->setInterval(50);
    // More time than usual, since each of the nine refreshes has to be loaded and the forty tiles
    // built again.
    QTRY_VERIFY_WITH_TIMEOUT(!shell.priceConfirmationRunning(), 15000);
    QTRY_COMPARE(backend.summaries().size(), loads + 9);
    // Wait for the confirmed price on the tile itself, since the requests are counted before their
    // answers are shown. The value 10.5 has an exact binary form, so the direct comparison holds.
    QTRY_VERIFY(tileOf(QStringLiteral("p1")) &&
                tileOf(QStringLiteral("p1"))->item().product().currentPrice == 10.5);
    QTRY_VERIFY(shownPricesPage(shell)); // the last item search answered

    QCOMPARE(progress.shown, 0);
    // An empty list means that the bar did not move once during nine refreshes, although the list
    // beneath it was replaced.
    QCOMPARE(scrolledTo, QList<int>());
    QCOMPARE(focusMoves, 0);
    QCOMPARE(shell.pageId(), DashboardPageId::operacional);
    // The scroll area is the same object as before, and so is the page checked below; only the
    // list inside was exchanged, which is how position and caret could last.
    QCOMPARE(shell.currentContent(), content);
    QVERIFY(!list); // the list was built anew with the new figures
    // The tile of product 2 is a new object after the rebuild, so its open state must have been
    // carried over to it.
    QVERIFY(tileOf(QStringLiteral("p2")) && tileOf(QStringLiteral("p2"))->isExpanded());
    QCOMPARE(bar->value(), offset);
    QCOMPARE(shownPricesPage(shell), page);
    QVERIFY(search->hasFocus());
    QCOMPARE(search->text(), QStringLiteral("Produt"));
    QCOMPARE(search->cursorPosition(), 3);

    // The refresh button, a new period, a retry: progress first, as ever.
    QVERIFY(DashboardDriver(shell).refresh());
    // Checked without waiting: a refresh asked for by the user switches to Loading within the call
    // itself, unlike the silent ones before.
    QCOMPARE(shell.contentState(), DashboardShell::ContentState::Loading);
    QTRY_VERIFY(progress.shown > 0);
    QTRY_COMPARE(shell.contentState(), DashboardShell::ContentState::Loaded);
}

void TestDashboardShell::benchmarkMenuOnlyOnItsPage()
{
    Backend backend;
    // The summary stays on its way: no page is built that would publish its own entries.
    backend.server.setHandler([](const RecordedRequest &request) {
        // A minute is far longer than the test runs, so the shell stays in Loading throughout. The
        // other paths get a 404 at once, and the body sent with it does not matter.
        ScriptedResponse answer =
            ScriptedResponse::json(request.path() == kResumo ? 200 : 404, summaryWithSales(1500));
        answer.delayMs = request.path() == kResumo ? 60'000 : 0;
        return answer;
    });
    DashboardShell shell(
        dashboardServiceFor(threeStoreSession(backend.server.baseUrl())), [] {}, m_clock);
    QVERIFY(shown(shell));
    int opened = 0;
    // The first action counts its calls so that the menu entry can be traced to it; the second
    // only has to exist for its entry to be listed.
    auto actions = std::make_shared<OperationalBenchmarkMenuActions>(
        OperationalBenchmarkMenuActions{[&] { ++opened; },
                                        [] {
                                        }});
    DashboardDriver user(shell);
    QVERIFY(user.openPage(DashboardPageId::indicadores));
    shell.pageContext().callbacks.setBenchmarkMenuActions(
        actions); // ignored off the benchmark page
    // The callback may reach the shell after the user has moved on, so entries offered while
    // another page is open must not appear in the header.
    QVERIFY(shell.header()->state().menuActions.isEmpty());

    QVERIFY(user.openPage(DashboardPageId::benchmark));
    // Publishing changes the header only: a new page would load and publish again.
    auto *host = shell.findChild<QWidget *>(QStringLiteral("dashboardContentHost"));
    QVERIFY(host);
    // The direct children are compared by address and order. A page built anew would be another
    // object and show up as a difference.
    const QList<QWidget *> contentBefore =
        host->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    shell.pageContext().callbacks.setBenchmarkMenuActions(actions);
    QCOMPARE(host->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly), contentBefore);
    const DashboardMenuActions entries = shell.header()->state().menuActions;
    QCOMPARE(entries.size(), 2);
    QCOMPARE(entries[0].id, QStringLiteral("benchmark-operational-settings"));
    QCOMPARE(entries[0].label, QStringLiteral("Parametros operacionais"));
    QCOMPARE(entries[1].id, QStringLiteral("benchmark-abc-settings"));
    QCOMPARE(entries[1].label, QStringLiteral("Parametros da Curva ABC"));
    QMenu *menu = shell.header()->buildMenu();
    // Triggering the first entry must call the first of the two actions, which ties the order in
    // the menu to the order of the entries.
    menu->actions().first()->trigger();
    QCOMPARE(opened, 1);
    // Still loading at the end, so the entries came from the callback used here and not from a
    // benchmark page built from data.
    QCOMPARE(shell.contentState(), DashboardShell::ContentState::Loading);

    QVERIFY(user.openPage(DashboardPageId::overview));
    // Leaving the page takes its entries away again; otherwise the overview's menu would offer
    // settings of another page.
    QVERIFY(shell.header()->state().menuActions.isEmpty());
    QCOMPARE(shell.header()->state().title, QStringLiteral("Visão Geral"));
}

void TestDashboardShell::screenshots()
{
    Backend backend;
    backend.summary = fixtureText(QStringLiteral("summary_overview.json"));
    // A wide window and a narrow, tall one, each with a shell of its own so that nothing is
    // carried over from the first layout.
    for (const QSize size : {QSize(1280, 720), QSize(480, 860)}) {
        DashboardShell shell(
            dashboardServiceFor(threeStoreSession(backend.server.baseUrl())), [] {}, m_clock);
        shell.resize(size);
        shell.show();
        QVERIFY(QTest::qWaitForWindowExposed(&shell));
        QTRY_COMPARE(shell.contentState(), DashboardShell::ContentState::Loaded);
        saveScreenshot(&shell, QStringLiteral("dashboard-overview-%1").arg(size.width()));

        // The figures kept after a reload that failed.
        backend.summaryStatus = 500;
        QTest::keyClick(&shell, Qt::Key_F5);
        // Both conditions are awaited, so the picture shows the stamp and not the moment before it
        // appears.
        QTRY_VERIFY(shell.showsStaleData() && shownStamp(shell));
        saveScreenshot(&shell, QStringLiteral("dashboard-stale-%1").arg(size.width()));
        // The backend is shared by both sizes. Without this reset the second shell's first load
        // would fail and it would never reach Loaded.
        backend.summaryStatus = 200;
    }
}

// Provides the main function, with a QApplication as widgets need. The moc output is included
// below because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(TestDashboardShell)
#include "tst_dashboard_shell.moc"

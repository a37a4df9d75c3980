// The prices page with 300 item tiles: the time to build it, lay it out and
// paint what the window shows (what a user waits for after every reload),
// and the time to open one tile of an item sold in 60 stores until the
// opened tile is painted. The page sits in a scroll area of a window's size
// that is shown once and lives on while pages are swapped in, as the
// dashboard's window does, so a frame paints what the window shows rather
// than all 300 tiles.
#include "core/theme/app_theme.h"
#include "features/dashboard/presentation/screens/operacional/item_view_tile.h"
#include "features/dashboard/presentation/screens/operacional/precos_operacional_screen.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>

using namespace orvex;

namespace {

constexpr int kStores = 60;
constexpr int kProducts = 320;

StoreProductPrice product(int id, int store)
{
    StoreProductPrice p;
    p.productId = QString::number(id);
    p.productName = QStringLiteral("Produto de teste numero %1 com descricao longa")
                        .arg(id, 4, 10, QLatin1Char('0'));
    p.productCode = QStringLiteral("A%1").arg(id);
    p.barcode = QStringLiteral("789%1").arg(id, 10, 10, QLatin1Char('0'));
    p.unit = QStringLiteral("UN");
    p.currentPrice = 5 + id % 40 + store * 0.01;
    p.costPrice = p.currentPrice * 0.7;
    p.averageCost = p.currentPrice * 0.68;
    p.stockBalance = 12 + id % 7;
    p.productTypeCode = QStringLiteral("01");
    p.lastSalePrice = p.currentPrice;
    p.lastSaleDate = QDateTime(QDate(2025, 3, 7), QTime(10, 0));
    p.lastPurchaseDate = QDateTime(QDate(2025, 3, 1), QTime(7, 30));
    p.lastPurchaseDocument = QStringLiteral("NF %1").arg(1000 + id);
    p.lastPurchaseQuantity = 24;
    p.lastPurchasePrice = p.currentPrice * 0.66;
    p.lastSupplier = QStringLiteral("Distribuidora Aurora");
    if (id % 9 == 0)
        p.pendingPrice = p.currentPrice - 1;
    for (int month = 1; month <= 12; ++month)
        p.monthlyMovements.append({2025, month, double(40 + month), double(36 + month)});
    return p;
}

PrecosOperacionalScreen::Inputs inputs()
{
    PrecosOperacionalScreen::Inputs in;
    for (int s = 1; s <= kStores; ++s) {
        StorePrices store;
        store.storeId = QString::number(s);
        store.storeName = QStringLiteral("Loja %1").arg(s);
        for (int id = 0; id < kProducts; ++id)
            store.products.append(product(id, s));
        in.data.storePrices.append(store);
        DashboardStore selected;
        selected.id = store.storeId;
        selected.tradeName = store.storeName;
        in.stores.append(selected);
    }
    in.year = 2025;
    return in;
}

// Counts the frames painted into the scroll area.
class PaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// The window the pages go into, shown once.
struct Window
{
    QScrollArea area;
    PaintCounter counter;

    Window()
    {
        area.setWidgetResizable(true);
        area.resize(1240, 900);
        area.viewport()->installEventFilter(&counter);
        area.show();
        QCoreApplication::processEvents();
    }

    // Delivers what is pending (polish, layout, the scroll area fitting the
    // page, the window's update request that paints the frame) without
    // running timers, so what the page leaves for later does not run. A
    // layout posts its parent's layout request as it runs, which a pass over
    // the posted events leaves for the next pass. When no update request
    // was posted (the platform's timer would send it) the frame is painted
    // here: the wait for that timer is no work and left out.
    void settle()
    {
        counter.paints = 0;
        for (int pass = 0; pass < 8; ++pass)
            QCoreApplication::sendPostedEvents();
        if (counter.paints == 0)
            area.repaint();
    }

    void swapOut()
    {
        delete area.takeWidget();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// Build, lay out and paint the page, as after a reload: what the window
// shows is there; the tiles further down follow in batches.
void buildPage(benchmark::State &state)
{
    const PrecosOperacionalScreen::Inputs in = inputs();
    Window window;
    for (auto _ : state) {
        auto *screen = new PrecosOperacionalScreen(in);
        window.area.setWidget(screen);
        window.settle();
        state.PauseTiming();
        // The tiles built with the page reach below the window.
        const QList<detail::ItemViewTile *> tiles = screen->itemTiles();
        const detail::ItemViewTile *last = tiles.isEmpty() ? nullptr : tiles.last();
        if (!last ||
            last->mapTo(screen, QPoint(0, last->height())).y() < window.area.viewport()->height()) {
            state.SkipWithError("the page does not fill the window");
            break;
        }
        window.swapOut();
        state.ResumeTiming();
    }
}
BENCHMARK(buildPage)->Unit(benchmark::kMillisecond)->MinTime(3);

// The same until all 300 tiles are built and laid out: the work the event
// loop does in batches after the first frame.
void buildAllTiles(benchmark::State &state)
{
    const PrecosOperacionalScreen::Inputs in = inputs();
    Window window;
    for (auto _ : state) {
        auto *screen = new PrecosOperacionalScreen(in);
        window.area.setWidget(screen);
        window.settle();
        while (screen->itemTiles().size() < PrecosOperacionalScreen::kMaxTiles)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        window.settle();
        state.PauseTiming();
        window.swapOut();
        state.ResumeTiming();
    }
}
BENCHMARK(buildAllTiles)->Unit(benchmark::kMillisecond)->MinTime(3);

// Open a tile of an item with a row for each of 60 stores at the top of the
// window and paint it opened (the opening's animation left out: its frames
// only clip the body). Each iteration opens another tile for the first time;
// the one opened before is closed again beforehand.
void expandTile(benchmark::State &state)
{
    const PrecosOperacionalScreen::Inputs in = inputs();
    Window window;
    auto *screen = new PrecosOperacionalScreen(in);
    window.area.setWidget(screen);
    while (screen->itemTiles().size() < PrecosOperacionalScreen::kMaxTiles)
        QCoreApplication::processEvents();
    window.settle();
    const QList<detail::ItemViewTile *> tiles = screen->itemTiles();
    qsizetype next = 0;
    detail::ItemViewTile *previous = nullptr;
    for (auto _ : state) {
        state.PauseTiming();
        // What the tile opened before left for after its first frame.
        QElapsedTimer waited;
        waited.start();
        while (previous && !previous->findChild<QWidget *>(QStringLiteral("monthlyMovementGrid")) &&
               waited.elapsed() < 1000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (previous)
            previous->setExpanded(false, false);
        detail::ItemViewTile *tile = tiles.at(next++ % tiles.size());
        if (tile->body()) {
            state.SkipWithError("more iterations than tiles");
            break;
        }
        window.settle();
        window.area.verticalScrollBar()->setValue(tile->mapTo(screen, QPoint()).y());
        window.settle();
        state.ResumeTiming();
        tile->setExpanded(true, false);
        window.settle();
        state.PauseTiming();
        if (!tile->body()->isVisible() || tile->body()->visibleRegion().isEmpty()) {
            state.SkipWithError("the opened tile is not on screen");
            break;
        }
        previous = tile;
        state.ResumeTiming();
    }
}
BENCHMARK(expandTile)->Unit(benchmark::kMillisecond)->Iterations(250);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                 : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    AppTheme::installFonts();
    AppTheme::light().applyTo(app);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

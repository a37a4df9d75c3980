/*
 * Checks the short list of warnings made for a dashboard period, and the text that tells how long
 * ago something was sent. Small helpers write JSON members, summary() joins them into one payload,
 * and lines() reads it with DashboardData::fromJson and passes it to attentionList() with a fixed
 * period, moment, store list and requests. shown() flattens the result to one text per line, so a
 * single comparison covers kind, page, wording and order. tones() covers the tone and the store
 * id, which that text leaves out. The real clock plays no part, because kNow is handed in.
 */
#include "features/dashboard/domain/attention_list.h"

#include "support/fixtures.h"

#include <QTest>

#include <optional>
#include <tuple>

using namespace orvex;

namespace {

// The week up to 18 March 2026, seen at 15:00 that day: 17 days of the month
// are complete and the answer counts 14 left.
const QDate kStart(2026, 3, 12);
// Both ends of the period count: the stock rows below accept sales on 12 and 18 March and reject
// one on 11 March.
const QDate kEnd(2026, 3, 18);
const QDateTime kNow(kEnd, QTime(15, 0));

using Kind = AttentionLine::Kind;

// A summary with the given parts ("abcCurve", "operacional" and "vendas"
// members, written out), the month's days left and some sales.
QByteArray summary(const QByteArray &parts = {})
{
    // The outer object stays open here so that parts can be added as further members; the final
    // return closes it. Parts must be complete members without a comma at either end, and a caller
    // with several joins them with ", ".
    QByteArray payload = R"({"metrics": {"sales": 1500},
        "resumo": {"monthSales": {"salesTotal": 3000, "goal": 9000, "remainingDays": 14}})";
    if (!parts.isEmpty())
        payload += ", " + parts;
    return payload + "}";
}

// Each product's profit over the period; its unit profit has the other sign,
// since only the period's total makes a sale below cost.
QByteArray abc(const QList<QPair<QByteArray, double>> &products)
{
    // Names go in without JSON escaping, so they must not hold a quote or a backslash. A profit of
    // -12.5 is written as profitTotal -12.5 and grossProfit 12.5; judging by the latter would pick
    // out the wrong products.
    QByteArrayList entries;
    for (const auto &[name, profit] : products)
        entries.append(R"({"description": ")" + name + R"(", "salesTotal": 100, "profitTotal": )" +
                       QByteArray::number(profit) + R"(, "grossProfit": )" +
                       QByteArray::number(-profit) + "}");
    return R"("abcCurve": {"products": [)" + entries.join(", ") + "]}";
}

// Products of store "1" (Centro): name, stock (absent when null) and the day
// of the last sale (absent when empty).
struct Shelf
{
    QByteArray name;
    // Unset writes no stockBalance key, which is an unknown balance and gives no line; 0.0 writes
    // a real balance of zero.
    std::optional<double> stock;
    QByteArray lastSale;
};

QByteArray prices(const QList<Shelf> &shelves)
{
    QByteArrayList entries;
    for (const Shelf &shelf : shelves) {
        QByteArray entry = R"({"productId": ")" + shelf.name + R"(", "productName": ")" +
                           shelf.name + R"(", "currentPrice": 10)";
        if (shelf.stock)
            entry += R"(, "stockBalance": )" + QByteArray::number(*shelf.stock);
        if (!shelf.lastSale.isEmpty())
            entry += R"(, "lastSaleDate": ")" + shelf.lastSale + R"(T10:00:00")";
        entries.append(entry + "}");
    }
    return R"("operacional": {"precos": {"storePrices": [{"storeId": "1", "storeName": "Centro", )"
           R"("products": [)" +
           entries.join(", ") + "]}]}}";
}

// Each store's month: id, month to date and goal.
QByteArray monthly(const QList<std::tuple<int, double, double>> &stores)
{
    QByteArrayList entries;
    for (const auto &[id, total, goal] : stores)
        entries.append(R"({"storeId": )" + QByteArray::number(id) + R"(, "total": )" +
                       QByteArray::number(total) + R"(, "goal": )" + QByteArray::number(goal) +
                       "}");
    return R"("vendas": {"comparative": {"monthlyStoreSales": [)" + entries.join(", ") + "]}}";
}

// Builds a request sent minutesAgo minutes before kNow, so 42 means 14:18. Store, product and
// promotion are filled in whatever the kind, and the expected texts show which of them a sentence
// uses.
TrackedPriceRequest request(TrackedPriceRequest::Kind kind,
                            int minutesAgo,
                            TrackedPriceRequest::State state = TrackedPriceRequest::State::Sent)
{
    TrackedPriceRequest sent;
    sent.kind = kind;
    sent.storeName = QStringLiteral("Centro");
    sent.productName = QStringLiteral("Arroz");
    sent.promotionDescription = QStringLiteral("Ofertas da Semana");
    sent.sentAt = kNow.addSecs(-60 * minutesAgo);
    sent.state = state;
    return sent;
}

QString kindName(Kind kind)
{
    switch (kind) {
    case Kind::belowCost:
        return QStringLiteral("below cost");
    case Kind::unconfirmedRequest:
        return QStringLiteral("request");
    case Kind::stockMissing:
        return QStringLiteral("stock");
    case Kind::storeBehindPace:
        return QStringLiteral("store");
    case Kind::allClear:
        return QStringLiteral("all clear");
    }
    return {};
}

// A line without a page prints "-". Pages beyond the three named ones share "other", which no row
// expects, so a line leading to an unforeseen page fails its row.
QString pageName(const std::optional<DashboardPageId> &page)
{
    if (!page)
        return QStringLiteral("-");
    switch (*page) {
    case DashboardPageId::resumo:
        return QStringLiteral("resumo");
    case DashboardPageId::operacional:
        return QStringLiteral("operacional");
    case DashboardPageId::benchmark:
        return QStringLiteral("benchmark");
    default:
        return QStringLiteral("other");
    }
}

// "kind|page|text" for each line.
QStringList shown(const QList<AttentionLine> &lines)
{
    QStringList rows;
    for (const AttentionLine &line : lines)
        rows.append(kindName(line.kind) + QLatin1Char('|') + pageName(line.page) +
                    QLatin1Char('|') + line.text);
    return rows;
}

// The ids match the numeric storeId values of monthly(). That payload carries no store names, so
// the "01 - Filial 1" in the expected texts can come from nowhere but this list.
QList<DashboardStore> sevenStores()
{
    QList<DashboardStore> stores;
    for (int id = 1; id <= 7; ++id)
        stores.append(test::makeStore(QString::number(id),
                                      QStringLiteral("0%1").arg(id),
                                      QStringLiteral("Filial %1").arg(id)));
    return stores;
}

const QString kAllClear = QStringLiteral("all clear|-|Tudo em ordem");
const QString kArroz =
    QStringLiteral("below cost|benchmark|Arroz foi vendido abaixo do custo no período, com "
                   "prejuízo bruto de R$ 12,50.");

} // namespace

class TestAttentionList : public QObject
{
    Q_OBJECT
private slots:
    void lines_data();
    void lines();
    void tones();
    void elapsedText_data();
    void elapsedText();
};

void TestAttentionList::lines_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QList<TrackedPriceRequest>>("requests");
    QTest::addColumn<QStringList>("expected");

    using R = TrackedPriceRequest;
    const QList<R> none;

    QTest::newRow("nothing needs attention") << summary() << none << QStringList{kAllClear};

    QTest::newRow("one product below cost")
        << summary(abc({{"Arroz", -12.5}})) << none << QStringList{kArroz};
    // The losses 12.50 and 40.00 add up to 52.50. Results of 0 and 5 are no losses, so the count
    // is 2, and Feijão is named for the larger loss although it comes second.
    QTest::newRow("several below cost: the loss and the biggest")
        << summary(abc({{"Arroz", -12.5}, {"Feijão", -40}, {"Óleo", 0}, {"Sal", 5}})) << none
        << QStringList{QStringLiteral(
               "below cost|benchmark|2 produtos foram vendidos abaixo do custo no período, com "
               "prejuízo bruto de R$ 52,50; o maior é Feijão (R$ 40,00).")};
    QTest::newRow("no loss, no line")
        << summary(abc({{"Óleo", 0}, {"Sal", 5}})) << none << QStringList{kAllClear};

    QTest::newRow("zero stock sold in the period")
        << summary(prices({{"Leite", 0.0, "2026-03-17"}})) << none
        << QStringList{QStringLiteral(
               "stock|operacional|Leite vendeu em Centro com estoque zerado (saldo de 0).")};
    QTest::newRow("negative stock sold on the period's first day")
        << summary(prices({{"Leite", -3.0, "2026-03-12"}})) << none
        << QStringList{QStringLiteral(
               "stock|operacional|Leite vendeu em Centro com estoque negativo (saldo de -3).")};
    // Four ways to get no line: 5 in hand, an unknown balance, a zero balance without a sale, and
    // a negative balance last sold one day before the period.
    QTest::newRow("stock in hand, no balance, no sale or a sale before the period: no line")
        << summary(prices({{"Leite", 5.0, "2026-03-17"},
                           {"Pão", std::nullopt, "2026-03-17"},
                           {"Café", 0.0, ""},
                           {"Sabão", -2.0, "2026-03-11"}}))
        << none << QStringList{kAllClear};
    QTest::newRow("several without stock: the lowest balance")
        << summary(prices({{"Leite", 0.0, "2026-03-17"},
                           {"Café", -4.0, "2026-03-18"},
                           {"Pão", -1.5, "2026-03-13"}}))
        << none
        << QStringList{QStringLiteral(
               "stock|operacional|3 produtos venderam com estoque zerado ou negativo; o menor "
               "saldo é de Café em Centro (-4).")};

    QTest::newRow("a price request unconfirmed after 30 minutes")
        << summary() << QList<R>{request(R::Kind::RegularPrice, 42)}
        << QStringList{QStringLiteral("request|operacional|O ERP ainda não confirmou o pedido de "
                                      "novo preço de Arroz em Centro, enviado há 42 min.")};
    // 125 minutes are 2 hours and 5 minutes, and the minutes after an hour are padded to two
    // digits.
    QTest::newRow("a promotion switched off two hours ago")
        << summary() << QList<R>{request(R::Kind::PromotionStatus, 125)}
        << QStringList{QStringLiteral(
               "request|operacional|O ERP ainda não confirmou o pedido de desativação da "
               "promoção Ofertas da Semana em Centro, enviado há 2 h 05 min.")};
    QTest::newRow("requests younger than 30 minutes or confirmed: no line")
        << summary()
        << QList<R>{request(R::Kind::RegularPrice, 29),
                    request(R::Kind::PromotionalPrice, 120, R::State::Confirmed)}
        << QStringList{kAllClear};
    // The limit includes 30 minutes exactly, and the state PendingInErp still counts as
    // unconfirmed. With the 75-minute request that makes 2; the one sent 5 minutes ago is left
    // out.
    QTest::newRow("several unconfirmed, pending in the ERP too: the oldest")
        << summary()
        << QList<R>{request(R::Kind::PromotionalPrice, 30, R::State::PendingInErp),
                    request(R::Kind::RegularPrice, 75),
                    request(R::Kind::RegularPrice, 5)}
        << QStringList{QStringLiteral(
               "request|operacional|2 pedidos de preço ou promoção aguardam a confirmação do ERP "
               "há 30 minutos ou mais; o mais antigo foi enviado há 1 h 15 min.")};

    // 1000 of 3100 after 17 days: 58,82 a day against 150 still needed.
    QTest::newRow("a store behind its goal's pace")
        << summary(monthly({{1, 1000, 3100}, {2, 2000, 3100}, {3, 3500, 3100}, {4, 100, 0}}))
        << none
        << QStringList{QStringLiteral(
               "store|resumo|01 - Filial 1 está abaixo do ritmo da meta: precisa vender R$ "
               "150,00 por dia e vem vendendo R$ 58,82.")};
    // Store 1 needs (3100 - 2000) / 14 = 78,57 a day and sells 2000 / 17 = 117,65, so it keeps
    // pace. Store 2 has already passed its goal.
    QTest::newRow("every store on pace")
        << summary(monthly({{1, 2000, 3100}, {2, 3500, 3100}})) << none << QStringList{kAllClear};

    // The payload gives store, stock and loss in that order, but the lines must come as loss,
    // request, stock, store. Store 2 precedes store 1 because its gap is wider: 150,00 needed
    // against 58,82 sold, compared with 121,43 against 82,35.
    QTest::newRow("the worst first")
        << summary(monthly({{1, 1400, 3100}, {2, 1000, 3100}}) + ", " +
                   prices({{"Leite", 0.0, "2026-03-17"}}) + ", " + abc({{"Arroz", -12.5}}))
        << QList<R>{request(R::Kind::RegularPrice, 42)}
        << QStringList{
               kArroz,
               QStringLiteral("request|operacional|O ERP ainda não confirmou o pedido de novo "
                              "preço de Arroz em Centro, enviado há 42 min."),
               QStringLiteral(
                   "stock|operacional|Leite vendeu em Centro com estoque zerado (saldo de 0)."),
               QStringLiteral("store|resumo|02 - Filial 2 está abaixo do ritmo da meta: precisa "
                              "vender R$ 150,00 por dia e vem vendendo R$ 58,82."),
               QStringLiteral("store|resumo|01 - Filial 1 está abaixo do ritmo da meta: precisa "
                              "vender R$ 121,43 por dia e vem vendendo R$ 82,35.")};

    // Seven stores behind, from 700 down to 100 sold: the four furthest behind.
    QList<std::tuple<int, double, double>> behind;
    // Sales fall from 700 for id 1 to 100 for id 7, so a higher id is further behind. Even store 1
    // needs 2400 / 14 = 171,43 a day and sells 41,18, so all seven qualify.
    for (int id = 1; id <= 7; ++id)
        behind.append({id, 800.0 - 100 * id, 3100});
    // The loss ranks before the stores and takes the first place, which leaves four of five
    // places; stores 3, 2 and 1 are cut.
    QStringList firstFive{kArroz};
    // For store 7 this writes 3000 / 14 = 214,29 needed and 100 / 17 = 5,88 sold.
    // QString::number() writes a dot whatever the locale, hence the change to a comma, and arg(id)
    // fills both %1 places at once.
    for (int id = 7; id >= 4; --id)
        firstFive.append(
            QStringLiteral("store|resumo|0%1 - Filial %1 está abaixo do ritmo da meta: precisa "
                           "vender %2 por dia e vem vendendo %3.")
                .arg(id)
                .arg(QStringLiteral("R$ %1").arg(
                    QString::number((3100.0 - (800 - 100 * id)) / 14, 'f', 2)
                        .replace(QLatin1Char('.'), QLatin1Char(','))))
                .arg(
                    QStringLiteral("R$ %1").arg(QString::number((800.0 - 100 * id) / 17, 'f', 2)
                                                    .replace(QLatin1Char('.'), QLatin1Char(',')))));
    QTest::newRow("at most five lines")
        << summary(monthly(behind) + ", " + abc({{"Arroz", -12.5}})) << none << firstFive;
}

void TestAttentionList::lines()
{
    QFETCH(QByteArray, payload);
    QFETCH(QList<TrackedPriceRequest>, requests);
    QFETCH(QStringList, expected);
    AttentionInput input;
    input.startDate = kStart;
    input.endDate = kEnd;
    input.now = kNow;
    input.stores = sevenStores();
    input.requests = requests;
    const QList<AttentionLine> lines =
        attentionList(DashboardData::fromJson(test::parseObject(payload)), input);
    // Checked apart from the exact comparison, so a row whose own expectation went over the limit
    // would fail too.
    QVERIFY(lines.size() <= kAttentionLineLimit);
    QCOMPARE(shown(lines), expected);
}

void TestAttentionList::tones()
{
    AttentionInput input;
    input.startDate = kStart;
    input.endDate = kEnd;
    input.now = kNow;
    input.stores = sevenStores();
    input.requests = {request(TrackedPriceRequest::Kind::RegularPrice, 42)};
    const QList<AttentionLine> lines = attentionList(
        DashboardData::fromJson(test::parseObject(summary(monthly({{1, 1000, 3100}}) + ", " +
                                                          prices({{"Leite", 0.0, "2026-03-17"}}) +
                                                          ", " + abc({{"Arroz", -12.5}})))),
        input);
    // A failed QCOMPARE returns from the slot, so checking the size first keeps the indexes 0 and
    // 3 below within the list.
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines[0].tone, AttentionLine::Tone::error); // a loss on every sale
    for (const AttentionLine &line : lines.mid(1))
        QCOMPARE(line.tone, AttentionLine::Tone::warning);
    QCOMPARE(lines[3].storeId, QStringLiteral("1"));

    // With the 42-minute request left in place there would still be a line for it, and the
    // all-clear line would not appear.
    input.requests.clear();
    const QList<AttentionLine> clear =
        attentionList(DashboardData::fromJson(test::parseObject(summary())), input);
    QCOMPARE(clear.size(), 1);
    QCOMPARE(clear[0].tone, AttentionLine::Tone::success);
}

// Parts of a unit are dropped, not rounded: 59 seconds give 0 min and 3599 seconds give 59 min.
// Below an hour the text has minutes, below a day hours and minutes, and from 24 hours on whole
// days, so 50 hours read as 2 dias.
void TestAttentionList::elapsedText_data()
{
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("under a minute") << qint64(59) << QStringLiteral("0 min");
    QTest::newRow("minutes") << qint64(59 * 60 + 59) << QStringLiteral("59 min");
    QTest::newRow("one hour") << qint64(3600) << QStringLiteral("1 h 00 min");
    QTest::newRow("hours and minutes")
        << qint64(23 * 3600 + 5 * 60) << QStringLiteral("23 h 05 min");
    QTest::newRow("one day") << qint64(24 * 3600 + 60) << QStringLiteral("1 dia");
    QTest::newRow("days") << qint64(50 * 3600) << QStringLiteral("2 dias");
}

void TestAttentionList::elapsedText()
{
    QFETCH(qint64, seconds);
    QFETCH(QString, text);
    QCOMPARE(attentionElapsedText(seconds), text);
}

// Runs the slots without creating an application object, as they need no event loop. The moc
// include that follows is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_APPLESS_MAIN(TestAttentionList)
#include "tst_attention_list.moc"

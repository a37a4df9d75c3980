/*
 * Builds the records of the price section from JSON and answers simple questions about them.
 * Reading is nested: the dashboard data reads promotions and store lists, those read their
 * products, and a store's product reads its monthly movements, with payload::recordsOf turning
 * each list into records. Each field names its accepted keys, English first and then the
 * Portuguese aliases. A store's product is read by one template, whether it arrives as a full
 * object or as the members of an entry read while parsing. The stream operators at the end are for
 * debug output only.
 */
#include "features/dashboard/domain/price_data.h"

#include "features/dashboard/domain/payload_readers.h"

#include <algorithm>
#include <cmath>

namespace orvex {

using payload::operationalReader;

namespace {

// The same text as the default of productName in both product records, so a product read without a
// name equals a default one in that field. Change them together.
const QString kProduct = QStringLiteral("Produto");

// Lower case without the accents that product type names use.
QString foldedTypeName(const QString &name)
{
    // Each fold replaces one UTF-16 unit by another, so the text keeps its length and can be
    // changed in place. Only precomposed letters are listed: an "a" followed by a separate
    // combining tilde stays as it is.
    static const std::pair<char16_t, char16_t> kFolds[] = {
        {u'ã', u'a'},
        {u'á', u'a'},
        {u'â', u'a'},
        {u'à', u'a'},
        {u'é', u'e'},
        {u'ê', u'e'},
        {u'í', u'i'},
        {u'ó', u'o'},
        {u'ô', u'o'},
        {u'õ', u'o'},
        {u'ú', u'u'},
        {u'ç', u'c'},
    };
    // Lower-casing comes first so that the table needs small letters only: "SERVIÇO" becomes
    // "serviço" and then "servico".
    QString folded = name.toLower();
    for (QChar &c : folded) {
        for (const auto &[from, to] : kFolds) {
            if (c.unicode() == from) {
                c = QChar(to);
                break;
            }
        }
    }
    return folded;
}

} // namespace

ItemMonthlyMovement ItemMonthlyMovement::fromJson(const json::Object &o)
{
    ItemMonthlyMovement m;
    m.year = operationalReader.integer(o, {"year", "ano"});
    m.month = operationalReader.integer(o, {"month", "mes"});
    m.entriesQuantity = operationalReader.number(o, {"entriesQuantity", "quantidadeEntrada"});
    m.exitsQuantity = operationalReader.number(o, {"exitsQuantity", "quantidadeSaida"});
    return m;
}

namespace {

// One reading for an Object and for the members of a list entry.
template<typename Source> StoreProductPrice readStoreProductPrice(const Source &o)
{
    // Both fromJson overloads end up here, so a new field has to be added only once, using reader
    // calls that accept an Object as well as a FlatObject.
    const json::Reader &r = operationalReader;
    StoreProductPrice p;
    p.productId = r.text(o, {"productId", "idProduto", "idProdutoKanvo"});
    p.productName = r.text(o, {"productName", "descricao", "nome"}, kProduct);
    // Passing the member's own default as the fallback keeps the "-" set in the struct when no key
    // supplies a code.
    p.productCode = r.text(o, {"productCode", "codProduto", "codigo"}, p.productCode);
    p.currentPrice = r.number(o, {"currentPrice", "precoVendaPraticado"});
    p.barcode = r.text(o, {"barcode", "codigoBarras", "codigoDeBarras", "ean", "gtin"});
    // The key "descricao" also serves productName above, so an entry whose only description is
    // under that key fills both fields.
    p.fullDescription = r.text(o, {"fullDescription", "descricaoCompleta", "descricao"});
    p.shortDescription = r.text(o, {"shortDescription", "descricaoResumida", "descricaoCurta"});
    p.unit = r.sharedText(o, {"unit", "unidadeMedida", "unMedida", "unidade"});
    p.productTypeCode = r.sharedText(o, {"productTypeCode", "codTipoProduto", "codigoTipoProduto"});
    p.productTypeName = r.sharedText(
        o, {"productTypeName", "descTipoProduto", "descricaoTipoProduto", "tipoProduto"});
    p.photoUrl = r.text(o, {"photoUrl", "fotoUrl", "imageUrl", "imagemUrl", "foto"});
    // The optional readings keep a value that was not sent apart from a real zero: no stock figure
    // is not the same as a stock of 0. Code using these fields has to test them before reading.
    p.stockBalance = r.optionalNumber(o, {"stockBalance", "saldoEstoque", "estoque"});
    p.costPrice = r.optionalNumber(o, {"costPrice", "precoCusto"});
    p.averageCost = r.optionalNumber(o, {"averageCost", "custoMedio", "precoCustoMedio"});
    p.accountingCost = r.optionalNumber(o, {"accountingCost", "custoContabil"});
    p.finalCost = r.optionalNumber(o, {"finalCost", "custoFinal", "cmv", "CMV"});
    p.registeredPurchasePrice =
        r.optionalNumber(o, {"registeredPurchasePrice", "precoCompraCadastro"});
    p.lastSalePrice =
        r.optionalNumber(o, {"lastSalePrice", "precoUltimaVenda", "precoNaUltimaVenda"});
    p.lastSaleDate = r.date(o, {"lastSaleDate", "dataUltimaVenda", "dtUltimaVenda"});
    p.lastPurchaseDate =
        r.date(o, {"lastPurchaseDate", "dataUltimaEntrada", "dataUltimaCompra", "dtUltimaEntrada"});
    p.lastPurchaseDocument =
        r.text(o, {"lastPurchaseDocument", "numeroUltimaEntrada", "notaUltimaEntrada"});
    p.lastPurchaseQuantity = r.optionalNumber(
        o, {"lastPurchaseQuantity", "quantidadeUltimaEntrada", "quantidadeUltimaCompra"});
    p.lastPurchasePrice =
        r.optionalNumber(o, {"lastPurchasePrice", "precoUltimaCompra", "precoCompraUltimaEntrada"});
    p.lastSupplier = r.sharedText(
        o, {"lastSupplier", "fornecedorUltimaEntrada", "fornecedorUltimaCompra", "fornecedor"});
    // A price sent as "requested" is stored as the pending price too, so both wordings feed
    // hasPendingPriceChange and the request tracker in the same way.
    p.pendingPrice = r.optionalNumber(o,
                                      {"pendingPrice",
                                       "PendingPrice",
                                       "precoPendente",
                                       "requestedPrice",
                                       "RequestedPrice",
                                       "precoSolicitado"});
    // The list is handed over as one value, which lets recordsOf pick up movements the parser has
    // already turned into records instead of converting them again.
    p.monthlyMovements = payload::recordsOf<ItemMonthlyMovement>(
        r.listValue(o, {"monthlyMovements", "movimentosMensais"}));
    return p;
}

} // namespace

StoreProductPrice StoreProductPrice::fromJson(const json::Object &object)
{
    return readStoreProductPrice(object);
}

StoreProductPrice StoreProductPrice::fromJson(const json::FlatObject &members)
{
    return readStoreProductPrice(members);
}

// Trimming is used only for the test: a description of blanks falls back to productName, while "
// Arroz " is returned with its spaces.
QString StoreProductPrice::displayDescription() const
{
    return fullDescription.trimmed().isEmpty() ? productName : fullDescription;
}

// Tells a product without a type from one of another type, since isMerchandiseForResale answers
// false for both. Either the code or the name is enough.
bool StoreProductPrice::hasProductTypeClassification() const
{
    return !productTypeCode.trimmed().isEmpty() || !productTypeName.trimmed().isEmpty();
}

// Accepts a product by its type code or, failing that, by its type name. The code is reduced to
// its digits first, so "01 - X" becomes "01" and matches, while "10" and "001" do not. A different
// code does not rule the product out, because the name is still checked.
bool StoreProductPrice::isMerchandiseForResale() const
{
    const QString code = payload::onlyDigits(productTypeCode);
    if (code == QLatin1String("1") || code == QLatin1String("01"))
        return true;
    const QString name = foldedTypeName(productTypeName);
    // The two words are looked for separately, so the text between them does not matter:
    // "Mercadorias p/ Revenda" matches as well as "MERCADORIA PARA REVENDA".
    return name.contains(QLatin1String("mercadoria")) && name.contains(QLatin1String("revenda"));
}

// No pending price means no change. The margin absorbs the rounding of doubles only: 10.01 against
// 10.00 is a change, and so is 10.003, although the request tracker treats prices less than half a
// cent apart as equal.
bool StoreProductPrice::hasPendingPriceChange() const
{
    return pendingPrice && std::abs(*pendingPrice - currentPrice) > 0.0001;
}

StorePrices StorePrices::fromJson(const json::Object &o)
{
    StorePrices s;
    s.storeId = operationalReader.text(o, {"storeId", "codFilial"});
    s.storeName = operationalReader.text(o, {"storeName", "filial", "loja"}, s.storeName);
    // Products of a list read while parsing are reused here; otherwise each object entry is
    // converted in order and entries of other kinds are skipped.
    s.products = payload::recordsOf<StoreProductPrice>(
        operationalReader.listValue(o, kStoreProductListKeys));
    return s;
}

PromotionProduct PromotionProduct::fromJson(const json::Object &o)
{
    const json::Reader &r = operationalReader;
    PromotionProduct p;
    p.productId = r.text(o, {"productId", "idProduto", "idProdutoKanvo"});
    p.productCode = r.text(o, {"productCode", "codProduto", "codigo"});
    p.productName = r.text(o, {"productName", "descricao", "nome"}, kProduct);
    p.standardPrice = r.number(o, {"standardPrice", "precoPadrao"});
    p.promotionPrice = r.number(o, {"promotionPrice", "precoPromocao"});
    p.pendingStatus = r.text(o, {"pendingStatus", "PendingStatus", "statusPendente"});
    // Fewer aliases than for a store's product: the "requested" spellings are not looked up for a
    // promotion's product.
    p.pendingPrice = r.optionalNumber(o, {"pendingPrice", "PendingPrice", "precoPendente"});
    return p;
}

// Reads a promotion together with whatever products came with it. For the active state, {"sit":
// "a"} gives true, because the code is compared in upper case, and {"ativa": "N", "sit": "I"}
// gives false.
PricePromotion PricePromotion::fromJson(const json::Object &o)
{
    const json::Reader &r = operationalReader;
    PricePromotion p;
    p.promotionId = r.text(o, {"promotionId", "idPromocao", "idProKanvo"});
    p.storeId = r.text(o, {"storeId", "codFilial"});
    p.description = r.text(o, {"description", "descricao"}, p.description);
    p.storeName = r.text(o, {"storeName", "filial", "loja"}, p.storeName);
    p.productCount = r.integer(o, {"productCount", "totalProdutos"});
    p.type = r.text(o, {"type", "tipo", "tipoPromocao"}, p.type);
    // An explicit true wins; otherwise the back office's situation code decides,
    // and a promotion that says nothing about it is active.
    p.active = payload::operationalFlag(o, {"active", "ativa"}) ||
               r.text(o, {"sit", "status"}, QStringLiteral("A")).toUpper() == QLatin1String("A");
    p.startDate = r.date(o, {"startDate", "dataInicial"});
    p.endDate = r.date(o, {"endDate", "dataFinal"});
    p.products = payload::recordsOf<PromotionProduct>(r.list(o, {"products", "produtos"}));
    return p;
}

PriceDashboardData PriceDashboardData::fromJson(const json::Object &o)
{
    PriceDashboardData d;
    d.promotions =
        payload::recordsOf<PricePromotion>(operationalReader.list(o, {"promotions", "promocoes"}));
    d.storePrices =
        payload::recordsOf<StorePrices>(operationalReader.list(o, kStorePricesListKeys));
    return d;
}

// all_of is true for an empty list, so data without stores and promotions is empty. Stores whose
// product lists are all empty do not change that, but a single promotion does, even one without
// products.
bool PriceDashboardData::isEmpty() const
{
    return promotions.isEmpty() &&
           std::all_of(storePrices.begin(), storePrices.end(), [](const StorePrices &store) {
               return store.products.isEmpty();
           });
}

// The tracker compares this result with the store id kept in a request, so a change of the rule
// here also changes which stores a request matches. A store with id "  " and name "Centro" goes by
// "Centro".
QString storeIdForRequest(const StorePrices &store)
{
    const QString id = store.storeId.trimmed();
    return id.isEmpty() ? store.storeName : id;
}

// Unlike the price section, which accepts the aliases in kStorePricesListKeys, this looks up one
// spelling only, so "precosPorFilial" is not found here.
QList<StorePrices> storePricesFromSearch(const json::Object &response)
{
    return payload::recordsOf<StorePrices>(json::findExact(response, "storePrices"));
}

// The state saver restores the caller's stream settings on return; without it nospace() would also
// affect what is streamed afterwards. The other operators below rely on it in the same way.
QDebug operator<<(QDebug debug, const ItemMonthlyMovement &m)
{
    QDebugStateSaver saver(debug);
    debug.nospace() << "ItemMonthlyMovement(" << m.year << '-' << m.month << ", "
                    << m.entriesQuantity << ", " << m.exitsQuantity << ')';
    return debug;
}

// Prints a selection of the fields, so two products that compare unequal can look the same in the
// output. A missing pending price shows as nan, which keeps it apart from 0.
QDebug operator<<(QDebug debug, const StoreProductPrice &p)
{
    QDebugStateSaver saver(debug);
    debug.nospace() << "StoreProductPrice(" << p.productId << ", " << p.productName << ", "
                    << p.productCode << ", " << p.currentPrice << ", pending "
                    << p.pendingPrice.value_or(qQNaN()) << ", " << p.monthlyMovements.size()
                    << " movements)";
    return debug;
}

QDebug operator<<(QDebug debug, const StorePrices &s)
{
    QDebugStateSaver saver(debug);
    debug.nospace() << "StorePrices(" << s.storeId << ", " << s.storeName << ", " << s.products
                    << ')';
    return debug;
}

QDebug operator<<(QDebug debug, const PromotionProduct &p)
{
    QDebugStateSaver saver(debug);
    debug.nospace() << "PromotionProduct(" << p.productId << ", " << p.productCode << ", "
                    << p.productName << ", " << p.standardPrice << ", " << p.promotionPrice << ", "
                    << p.pendingStatus << ", " << p.pendingPrice.value_or(qQNaN()) << ')';
    return debug;
}

// The reported count and the loaded products are both printed, which makes a difference between
// them visible.
QDebug operator<<(QDebug debug, const PricePromotion &p)
{
    QDebugStateSaver saver(debug);
    debug.nospace() << "PricePromotion(" << p.promotionId << ", " << p.storeId << ", "
                    << p.description << ", " << p.storeName << ", " << p.productCount << ", "
                    << p.type << ", active " << p.active << ", " << p.products << ')';
    return debug;
}

} // namespace orvex

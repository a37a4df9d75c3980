/*
 * Converts benchmark limits, store profiles and ABC curve shares between JSON and their structs,
 * and keeps the curve shares usable. The catalog reader is the entry point for a whole answer and
 * hands each part to the reader of its own type. Readers accept several spellings of a key, while
 * toJson writes a single one that the matching reader also lists. Curve settings read from JSON
 * pass through normalized() or fall back to the defaults, and levels() then turns shares into
 * running totals.
 */
#include "features/dashboard/domain/operational_benchmark.h"

#include "core/json/json_writer.h"
#include "features/dashboard/domain/payload_readers.h"

#include <cmath>

namespace orvex {

using payload::benchmarkFlag;
using payload::benchmarkNumber;
using payload::benchmarkText;

// Keys may start with a lower-case or an upper-case letter. A field added here also needs a place
// in toJson and copyWith, or it is lost when an item is written or copied.
OperationalBenchmarkItem OperationalBenchmarkItem::fromJson(const json::Object &o)
{
    OperationalBenchmarkItem i;
    i.uf = benchmarkText(o, {"uf", "Uf"});
    i.segmento = benchmarkText(o, {"segmento", "Segmento"});
    i.ticketRuimMax = benchmarkNumber(o, {"ticketRuimMax", "TicketRuimMax"});
    i.ticketRazoavelMin = benchmarkNumber(o, {"ticketRazoavelMin", "TicketRazoavelMin"});
    i.ticketRazoavelMax = benchmarkNumber(o, {"ticketRazoavelMax", "TicketRazoavelMax"});
    i.ticketOkMin = benchmarkNumber(o, {"ticketOkMin", "TicketOkMin"});
    i.cuponsM2RuimMax = benchmarkNumber(o, {"cuponsM2RuimMax", "CuponsM2RuimMax"});
    i.cuponsM2RazoavelMin = benchmarkNumber(o, {"cuponsM2RazoavelMin", "CuponsM2RazoavelMin"});
    i.cuponsM2RazoavelMax = benchmarkNumber(o, {"cuponsM2RazoavelMax", "CuponsM2RazoavelMax"});
    i.cuponsM2OkMin = benchmarkNumber(o, {"cuponsM2OkMin", "CuponsM2OkMin"});
    i.areaFuncionarioRuimMax =
        benchmarkNumber(o, {"areaFuncionarioRuimMax", "AreaFuncionarioRuimMax"});
    i.areaFuncionarioRazoavelMin =
        benchmarkNumber(o, {"areaFuncionarioRazoavelMin", "AreaFuncionarioRazoavelMin"});
    i.areaFuncionarioRazoavelMax =
        benchmarkNumber(o, {"areaFuncionarioRazoavelMax", "AreaFuncionarioRazoavelMax"});
    i.areaFuncionarioOkMin = benchmarkNumber(o, {"areaFuncionarioOkMin", "AreaFuncionarioOkMin"});
    i.customizado = benchmarkFlag(o, {"customizado", "Customizado"});
    return i;
}

// Writes the lower-case spelling of the keys, which fromJson accepts, so an item can be written
// and read back.
json::Object OperationalBenchmarkItem::toJson() const
{
    json::Object o;
    o["uf"] = json::textValue(uf);
    o["segmento"] = json::textValue(segmento);
    o["ticketRuimMax"] = ticketRuimMax;
    o["ticketRazoavelMin"] = ticketRazoavelMin;
    o["ticketRazoavelMax"] = ticketRazoavelMax;
    o["ticketOkMin"] = ticketOkMin;
    o["cuponsM2RuimMax"] = cuponsM2RuimMax;
    o["cuponsM2RazoavelMin"] = cuponsM2RazoavelMin;
    o["cuponsM2RazoavelMax"] = cuponsM2RazoavelMax;
    o["cuponsM2OkMin"] = cuponsM2OkMin;
    o["areaFuncionarioRuimMax"] = areaFuncionarioRuimMax;
    o["areaFuncionarioRazoavelMin"] = areaFuncionarioRazoavelMin;
    o["areaFuncionarioRazoavelMax"] = areaFuncionarioRazoavelMax;
    o["areaFuncionarioOkMin"] = areaFuncionarioOkMin;
    o["customizado"] = customizado;
    return o;
}

// Replaces all twelve limits at once and keeps uf and segmento. The arguments are all doubles, so
// swapping two still compiles; callers must keep the order ruim max, razoavel min, razoavel max,
// ok min within ticket, cuponsM2 and areaFuncionario.
OperationalBenchmarkItem OperationalBenchmarkItem::copyWith(double ticketRuimMax_,
                                                            double ticketRazoavelMin_,
                                                            double ticketRazoavelMax_,
                                                            double ticketOkMin_,
                                                            double cuponsM2RuimMax_,
                                                            double cuponsM2RazoavelMin_,
                                                            double cuponsM2RazoavelMax_,
                                                            double cuponsM2OkMin_,
                                                            double areaFuncionarioRuimMax_,
                                                            double areaFuncionarioRazoavelMin_,
                                                            double areaFuncionarioRazoavelMax_,
                                                            double areaFuncionarioOkMin_) const
{
    // Values are matched by position, so this list must follow the order the item expects. The
    // closing true marks the result as customizado whatever this item held, even when the limits
    // are unchanged.
    return OperationalBenchmarkItem{uf,
                                    segmento,
                                    ticketRuimMax_,
                                    ticketRazoavelMin_,
                                    ticketRazoavelMax_,
                                    ticketOkMin_,
                                    cuponsM2RuimMax_,
                                    cuponsM2RazoavelMin_,
                                    cuponsM2RazoavelMax_,
                                    cuponsM2OkMin_,
                                    areaFuncionarioRuimMax_,
                                    areaFuncionarioRazoavelMin_,
                                    areaFuncionarioRazoavelMax_,
                                    areaFuncionarioOkMin_,
                                    true};
}

OperationalBenchmarkStoreProfile OperationalBenchmarkStoreProfile::fromJson(const json::Object &o)
{
    OperationalBenchmarkStoreProfile p;
    p.storeId = benchmarkText(o, {"storeId", "StoreId"});
    p.uf = benchmarkText(o, {"uf", "Uf"});
    p.segmento = benchmarkText(o, {"segmento", "Segmento"});
    p.areaVendasM2 = benchmarkNumber(o, {"areaVendasM2", "AreaVendasM2"});
    // The head count is read as a floating-point number and then rounded, so a payload may send it
    // with a fraction.
    p.funcionariosAtivos =
        json::roundToInteger(benchmarkNumber(o, {"funcionariosAtivos", "FuncionariosAtivos"}));
    p.customizado = benchmarkFlag(o, {"customizado", "Customizado"});
    return p;
}

json::Object OperationalBenchmarkStoreProfile::toJson() const
{
    json::Object o;
    o["storeId"] = json::textValue(storeId);
    o["uf"] = json::textValue(uf);
    o["segmento"] = json::textValue(segmento);
    o["areaVendasM2"] = areaVendasM2;
    // The cast fixes the integer type handed to the JSON value, whatever integer type the member
    // has.
    o["funcionariosAtivos"] = std::int64_t(funcionariosAtivos);
    o["customizado"] = customizado;
    return o;
}

// Takes the payload's shares only when both D and E are present and not null. An object with A 70,
// B 20 and C 10 alone gives the default settings; its three shares are not kept.
AbcCurveSettings AbcCurveSettings::fromJson(const json::Object &o)
{
    if (o.empty())
        return {};
    const json::Reader &r = payload::benchmarkReader;
    const json::Value *d = r.firstPresent(o, {"dPercent", "DPercent", "d_percent"});
    const json::Value *e = r.firstPresent(o, {"ePercent", "EPercent", "e_percent"});
    // This tests presence, not size: a D of 0 passes here and is replaced later in normalized().
    if (!d || d->is_null() || !e || e->is_null())
        return {};
    AbcCurveSettings s;
    s.aPercent = benchmarkNumber(o, {"aPercent", "APercent", "a_percent"});
    s.bPercent = benchmarkNumber(o, {"bPercent", "BPercent", "b_percent"});
    s.cPercent = benchmarkNumber(o, {"cPercent", "CPercent", "c_percent"});
    s.dPercent = benchmarkNumber(o, {"dPercent", "DPercent", "d_percent"});
    s.ePercent = benchmarkNumber(o, {"ePercent", "EPercent", "e_percent"});
    // Shares from the payload need not add up to 100, so they are adjusted before anyone sees
    // them.
    return s.normalized();
}

json::Object AbcCurveSettings::toJson() const
{
    json::Object o;
    o["aPercent"] = aPercent;
    o["bPercent"] = bPercent;
    o["cPercent"] = cPercent;
    o["dPercent"] = dPercent;
    o["ePercent"] = ePercent;
    return o;
}

// Returns an adjusted copy and leaves this object as it is. D and E are repaired when unusable,
// but an unusable A, B or C discards the whole set in favour of the defaults.
AbcCurveSettings AbcCurveSettings::normalized() const
{
    AbcCurveSettings s = *this;
    // The negated comparison also catches a value that is not a number, which a plain <= 0 would
    // let through.
    if (!(s.dPercent > 0))
        s.dPercent = 9;
    if (!(s.ePercent > 0))
        s.ePercent = 1;
    // The sum must come after the D and E replacements. Shares 50, 30, 20, 0, 0 become 50, 30, 20,
    // 9, 1 with a sum of 110, and are then scaled down.
    const double sum = s.aPercent + s.bPercent + s.cPercent + s.dPercent + s.ePercent;
    // Written so that a share or sum that is not a number also falls back.
    if (!(s.aPercent > 0) || !(s.bPercent > 0) || !(s.cPercent > 0) || !(sum > 0) ||
        !std::isfinite(sum))
        return {};
    // Small rounding differences are tolerated: shares adding up to 100.005 are returned unscaled,
    // so the entered figures stay exact.
    if (std::abs(sum - 100) <= 0.01)
        return s;
    // Shares 40, 30, 20, 20, 15 add up to 125 and become 32, 24, 16, 16, 12. The sum is computed
    // beforehand and stays fixed while the shares are overwritten one after another; dividing
    // first keeps large shares from overflowing.
    for (double *share : {&s.aPercent, &s.bPercent, &s.cPercent, &s.dPercent, &s.ePercent})
        *share = *share / sum * 100;
    return s;
}

// Lists the levels from A to E, each with its own share and the total up to and including it.
// Shares 70, 15, 5, 9, 1 give totals 70, 85, 90, 99, 100. Nothing is scaled here, so the last
// total is about 100 only if the shares already add up to that.
QList<AbcCurveLevelSetting> AbcCurveSettings::levels() const
{
    QList<AbcCurveLevelSetting> result;
    double cumulative = 0;
    // The order matters, because each running total builds on the entries before it.
    const std::pair<const char *, double> shares[] = {
        {"A", aPercent}, {"B", bPercent}, {"C", cPercent}, {"D", dPercent}, {"E", ePercent}};
    for (const auto &[label, percent] : shares) {
        cumulative += percent;
        result.append({QString::fromLatin1(label), percent, cumulative});
    }
    return result;
}

OperationalBenchmarkCatalog OperationalBenchmarkCatalog::fromJson(const json::Object &o)
{
    const json::Reader &r = payload::benchmarkReader;
    OperationalBenchmarkCatalog c;
    c.benchmarks = payload::recordsOf<OperationalBenchmarkItem>(
        r.firstPresent(o, {"benchmarks", "Benchmarks"}));
    c.storeProfiles = payload::recordsOf<OperationalBenchmarkStoreProfile>(
        r.firstPresent(o, {"storeProfiles", "StoreProfiles"}));
    // An empty settings object gives the default curve, so a catalog can be used without curve
    // shares of its own.
    c.abcSettings = AbcCurveSettings::fromJson(
        json::asObject(r.firstPresent(o, {"abcSettings", "AbcSettings", "abc_settings"})));
    return c;
}

QDebug operator<<(QDebug debug, const OperationalBenchmarkItem &i)
{
    QDebugStateSaver saver(debug);
    // Each group of four limits prints in the order ruim max, razoavel min, razoavel max, ok min,
    // separated by slashes.
    debug.nospace() << "OperationalBenchmarkItem(" << i.uf << ", " << i.segmento << ", ticket "
                    << i.ticketRuimMax << '/' << i.ticketRazoavelMin << '/' << i.ticketRazoavelMax
                    << '/' << i.ticketOkMin << ", cuponsM2 " << i.cuponsM2RuimMax << '/'
                    << i.cuponsM2RazoavelMin << '/' << i.cuponsM2RazoavelMax << '/'
                    << i.cuponsM2OkMin << ", area " << i.areaFuncionarioRuimMax << '/'
                    << i.areaFuncionarioRazoavelMin << '/' << i.areaFuncionarioRazoavelMax << '/'
                    << i.areaFuncionarioOkMin << ", customizado " << i.customizado << ')';
    return debug;
}

QDebug operator<<(QDebug debug, const OperationalBenchmarkStoreProfile &p)
{
    QDebugStateSaver saver(debug);
    debug.nospace() << "OperationalBenchmarkStoreProfile(" << p.storeId << ", " << p.uf << ", "
                    << p.segmento << ", " << p.areaVendasM2 << ", " << p.funcionariosAtivos << ", "
                    << p.customizado << ')';
    return debug;
}

QDebug operator<<(QDebug debug, const AbcCurveLevelSetting &l)
{
    QDebugStateSaver saver(debug);
    debug.nospace() << "AbcCurveLevelSetting(" << l.label << ", " << l.percent << ", "
                    << l.cumulative << ')';
    return debug;
}

QDebug operator<<(QDebug debug, const AbcCurveSettings &s)
{
    QDebugStateSaver saver(debug);
    debug.nospace() << "AbcCurveSettings(" << s.aPercent << ", " << s.bPercent << ", " << s.cPercent
                    << ", " << s.dPercent << ", " << s.ePercent << ')';
    return debug;
}

} // namespace orvex

#pragma once

#include "orvex/orvex_app_export.h"

#include "core/json/json_lookup.h"

#include <QDebug>
#include <QList>
#include <QString>

// The operational benchmark catalog the BI API keeps per company group:
// thresholds per state and segment, store profiles and the ABC class shares.
// Read with the benchmark family (exact keys, the first key present wins,
// number texts in either Brazilian or international notation).
namespace orvex {

// One threshold set for a state (UF) and retail segment. Each measure has the
// bounds of its "bad", "reasonable" and "good" bands.
struct ORVEX_APP_EXPORT OperationalBenchmarkItem
{
    QString uf;
    QString segmento;
    double ticketRuimMax = 0;
    double ticketRazoavelMin = 0;
    double ticketRazoavelMax = 0;
    double ticketOkMin = 0;
    double cuponsM2RuimMax = 0;
    double cuponsM2RazoavelMin = 0;
    double cuponsM2RazoavelMax = 0;
    double cuponsM2OkMin = 0;
    double areaFuncionarioRuimMax = 0;
    double areaFuncionarioRazoavelMin = 0;
    double areaFuncionarioRazoavelMax = 0;
    double areaFuncionarioOkMin = 0;
    bool customizado = false; // edited by the customer rather than the standard table

    static OperationalBenchmarkItem fromJson(const json::Object &object);
    json::Object toJson() const;
    // The same state and segment with new thresholds, marked as customised.
    OperationalBenchmarkItem copyWith(double ticketRuimMax,
                                      double ticketRazoavelMin,
                                      double ticketRazoavelMax,
                                      double ticketOkMin,
                                      double cuponsM2RuimMax,
                                      double cuponsM2RazoavelMin,
                                      double cuponsM2RazoavelMax,
                                      double cuponsM2OkMin,
                                      double areaFuncionarioRuimMax,
                                      double areaFuncionarioRazoavelMin,
                                      double areaFuncionarioRazoavelMax,
                                      double areaFuncionarioOkMin) const;

    bool operator==(const OperationalBenchmarkItem &) const = default;
};

struct ORVEX_APP_EXPORT OperationalBenchmarkStoreProfile
{
    QString storeId; // the store's id in the directory
    QString uf;
    QString segmento;
    double areaVendasM2 = 0;
    qint64 funcionariosAtivos = 0;
    bool customizado = false;

    static OperationalBenchmarkStoreProfile fromJson(const json::Object &object);
    json::Object toJson() const;

    bool operator==(const OperationalBenchmarkStoreProfile &) const = default;
};

struct ORVEX_APP_EXPORT AbcCurveLevelSetting
{
    QString label; // "A" to "E"
    double percent = 0;
    double cumulative = 0; // running sum up to and including this class

    bool operator==(const AbcCurveLevelSetting &) const = default;
};

// The share of sales, in percent, that each ABC class takes.
struct ORVEX_APP_EXPORT AbcCurveSettings
{
    double aPercent = 50;
    double bPercent = 25;
    double cPercent = 15;
    double dPercent = 9;
    double ePercent = 1;

    // A setting stored before the D and E classes existed counts as none.
    static AbcCurveSettings fromJson(const json::Object &object);
    json::Object toJson() const;
    // Shares that add up to 100 (see the definition for the repairs made).
    AbcCurveSettings normalized() const;
    QList<AbcCurveLevelSetting> levels() const;

    bool operator==(const AbcCurveSettings &) const = default;
};

struct ORVEX_APP_EXPORT OperationalBenchmarkCatalog
{
    QList<OperationalBenchmarkItem> benchmarks;
    QList<OperationalBenchmarkStoreProfile> storeProfiles;
    AbcCurveSettings abcSettings;

    static OperationalBenchmarkCatalog fromJson(const json::Object &object);

    bool operator==(const OperationalBenchmarkCatalog &) const = default;
};

ORVEX_APP_EXPORT QDebug operator<<(QDebug debug, const OperationalBenchmarkItem &item);
ORVEX_APP_EXPORT QDebug operator<<(QDebug debug, const OperationalBenchmarkStoreProfile &profile);
ORVEX_APP_EXPORT QDebug operator<<(QDebug debug, const AbcCurveLevelSetting &level);
ORVEX_APP_EXPORT QDebug operator<<(QDebug debug, const AbcCurveSettings &settings);

} // namespace orvex

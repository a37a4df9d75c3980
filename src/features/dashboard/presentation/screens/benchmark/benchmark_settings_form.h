#pragma once

#include "orvex/orvex_app_export.h"

#include "features/dashboard/domain/dashboard_store.h"
#include "features/dashboard/domain/operational_benchmark.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// The rules behind the two settings dialogs of the benchmark page: option
// lists, how numbers are written into and read back from the text fields,
// which profile belongs to a store, and the ABC percentages' check.
namespace orvex {

namespace detail {

struct ORVEX_APP_EXPORT ThresholdField
{
    QString key; // the threshold's JSON key
    QString label;
    QString unit;
};

} // namespace detail

inline constexpr int kThresholdCount = 12;
using ThresholdValues = std::array<double, kThresholdCount>;

// The twelve thresholds in editing order: ticket, receipts per m², area per
// employee, each with its bad, reasonable (from, to) and good bound.
ORVEX_APP_EXPORT const std::array<detail::ThresholdField, kThresholdCount> &
benchmarkThresholdFields();
ORVEX_APP_EXPORT ThresholdValues thresholdsOf(const OperationalBenchmarkItem &item);
// The same state and segment with the given thresholds, marked as customised.
ORVEX_APP_EXPORT OperationalBenchmarkItem withThresholds(const OperationalBenchmarkItem &item,
                                                         const ThresholdValues &values);

namespace detail {

// Non-blank texts, each once, in ascending character-code order.
ORVEX_APP_EXPORT QStringList sorted(const QStringList &texts);
ORVEX_APP_EXPORT QStringList ufOptions(const QList<OperationalBenchmarkItem> &benchmarks);
ORVEX_APP_EXPORT QStringList segmentsForUf(const QList<OperationalBenchmarkItem> &benchmarks,
                                           const QString &uf);
ORVEX_APP_EXPORT QString firstOrNull(const QStringList &list); // empty for an empty list

// A number as a field shows it: up to four decimals, trailing zeros dropped,
// with a decimal comma so that the field reads back as the same number
// (12.5 -> "12,5", 100 -> "100", 3.14159 -> "3,1416").
ORVEX_APP_EXPORT QString formatInput(double value);
// A field's number: Brazilian or international notation, told apart by the
// shape of the text ("1.234,5" -> 1234.5, "12,5" and "12.5" -> 12.5,
// "1.234" -> 1234), an "R$" in front tolerated. None when the text holds no
// number ("abc", blank) or anything besides digits, "," and "." after an
// optional minus: "1e3" is no number, where dropping the letter would read 13.
ORVEX_APP_EXPORT std::optional<double> parseBenchmarkNumber(const QString &text);

} // namespace detail

inline const QString kBenchmarkInvalidNumber = QStringLiteral("Informe um numero valido.");
inline const QString kBenchmarkNegativeNumber =
    QStringLiteral("Informe um numero maior ou igual a zero.");

namespace detail {

// A number field's figure: none, with the reason in `error`, when the text is
// no number or a negative one.
ORVEX_APP_EXPORT std::optional<double> readBenchmarkFigure(const QString &text, QString *error);

} // namespace detail

// The twelve threshold fields read together. A bound below an earlier bound of
// its measure is refused too: each measure goes up from "Ruim" through
// "Razoavel" to "OK", so every field is at least the largest one before it,
// and the error names that one ('Nao pode ser menor que "Ruim abaixo de" (50).').
struct ORVEX_APP_EXPORT ThresholdReading
{
    ThresholdValues values{};
    std::array<QString, kThresholdCount> errors; // empty where the field is fine

    bool isValid() const;
};

namespace detail {

ORVEX_APP_EXPORT ThresholdReading readThresholds(const std::array<QString, kThresholdCount> &texts);

// A profile belongs to a store when the alias of its store id is not empty
// and equals the alias of the store's id, code or document.
ORVEX_APP_EXPORT bool profileMatchesStore(const OperationalBenchmarkStoreProfile &profile,
                                          const DashboardStore &store);
ORVEX_APP_EXPORT std::optional<OperationalBenchmarkStoreProfile>
selectedProfile(const QList<OperationalBenchmarkStoreProfile> &profiles,
                const DashboardStore &store);

// An ABC class field by the thousands-dot rule: dots are thousands
// separators and "," the decimal point ("12.5" reads as 125); text that does
// not parse counts as 0.
ORVEX_APP_EXPORT double parsePercent(const QString &text);
// The five shares when all are positive and they add up to 100 (within
// 0.01); none otherwise.
ORVEX_APP_EXPORT std::optional<AbcCurveSettings>
validatedAbcShares(const std::array<double, 5> &shares);

} // namespace detail

} // namespace orvex

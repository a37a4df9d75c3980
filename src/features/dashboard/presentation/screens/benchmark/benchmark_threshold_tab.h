#pragma once

#include "orvex/orvex_app_export.h"

#include "features/dashboard/domain/operational_benchmark.h"
#include "features/dashboard/presentation/screens/benchmark/benchmark_settings_form.h"
#include "features/dashboard/presentation/screens/benchmark/benchmark_settings_tab.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>

class QGridLayout;
class QLabel;

namespace orvex::detail {

class ChoiceField;
class NumberField;

// The "Parametros" tab of the benchmark settings: the twelve thresholds of
// one state and segment, in three metric cards. Built from the catalog's
// threshold sets; it says what a save would send and leaves the sending to
// its owner. Choosing another state or segment refills the fields, so edits
// not saved are lost.
class ORVEX_APP_EXPORT BenchmarkThresholdTab : public BenchmarkSettingsTab
{
    Q_OBJECT
public:
    explicit BenchmarkThresholdTab(const QList<OperationalBenchmarkItem> &benchmarks,
                                   QWidget *parent = nullptr);

    static constexpr int kThreeAcrossFrom = 980;

    // The chosen set with the twelve typed thresholds, marked as customised,
    // as a save would send it. None without a chosen set, and none when a
    // field holds no number, a negative one or one below an earlier bound of
    // its measure: the reason then shows under each such field.
    std::optional<OperationalBenchmarkItem> edit();

    // The metric cards three across from kThreeAcrossFrom up, one across
    // otherwise.
    void setLayoutWidth(int width) override;

private:
    void _build();
    QWidget *_metricCard(int first,
                         const QString &iconName,
                         const QString &title,
                         const QString &description);
    std::optional<OperationalBenchmarkItem> _selectedBenchmark() const;
    void _chooseUf(const QString &uf);
    void _chooseSegment(const QString &segment);
    void _refreshChoices();
    void _syncBenchmarkFields();

    QList<OperationalBenchmarkItem> m_benchmarks;
    QString m_uf;
    QString m_segment;

    ChoiceField *m_ufField = nullptr;
    ChoiceField *m_segmentField = nullptr;
    QLabel *m_customChip = nullptr;
    QGridLayout *m_metricGrid = nullptr;
    QList<QWidget *> m_metricCards;
    std::array<NumberField *, kThresholdCount> m_thresholds{};
};

} // namespace orvex::detail

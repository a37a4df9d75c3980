#pragma once

#include "orvex/orvex_app_export.h"

#include "features/dashboard/domain/dashboard_store.h"
#include "features/dashboard/domain/operational_benchmark.h"
#include "features/dashboard/presentation/screens/benchmark/benchmark_settings_tab.h"

#include <QList>
#include <QString>

#include <optional>

class QBoxLayout;

namespace orvex::detail {

class ChoiceField;
class NumberField;

// The "Lojas" tab of the benchmark settings: the profile of one store
// (state, segment, sales area, active employees). Built from the stores and
// the catalog's profiles and threshold sets (whose states and segments it
// offers); it says what a save would send and leaves the sending to its owner.
class ORVEX_APP_EXPORT BenchmarkProfileTab : public BenchmarkSettingsTab
{
    Q_OBJECT
public:
    BenchmarkProfileTab(const QList<DashboardStore> &stores,
                        const QList<OperationalBenchmarkStoreProfile> &profiles,
                        const QList<OperationalBenchmarkItem> &benchmarks,
                        QWidget *parent = nullptr);

    static constexpr int kSideBySideFrom = 720;

    // The profile the tab shows, marked as customised, as a save would send
    // it. None without a store, state or segment, and none when the sales
    // area or the staff holds no number or a negative one: the reason then
    // shows under that field.
    std::optional<OperationalBenchmarkStoreProfile> edit();

    // The two number fields side by side from kSideBySideFrom up, one below
    // the other otherwise.
    void setLayoutWidth(int width) override;

private:
    void _build();
    const DashboardStore *_selectedStore() const;
    void _chooseStore(const QString &id);
    void _chooseUf(const QString &uf);
    void _refreshChoices();
    void _syncProfileFields();

    QList<DashboardStore> m_stores;
    QList<OperationalBenchmarkStoreProfile> m_profiles;
    QList<OperationalBenchmarkItem> m_benchmarks;
    QString m_selectedStoreId;
    QString m_uf;
    QString m_segment;

    ChoiceField *m_store = nullptr;
    ChoiceField *m_ufField = nullptr;
    ChoiceField *m_segmentField = nullptr;
    NumberField *m_area = nullptr;
    NumberField *m_employees = nullptr;
    QBoxLayout *m_numbers = nullptr;
};

} // namespace orvex::detail

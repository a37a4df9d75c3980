/*
 * Builds the form for one store's profile and turns its fields into a value to send. The chosen
 * state and segment live in m_uf and m_segment, and the drop-downs are refilled from them, whereas
 * the two figures live in the number fields until edit() reads them. Choosing a store reloads the
 * whole form from the profiles given to the constructor; choosing a state only settles the segment
 * again. Without stores the fields are never created and their pointers stay null.
 */
#include "features/dashboard/presentation/screens/benchmark/benchmark_profile_tab.h"

#include "core/json/json_text.h"
#include "core/ui/status_banner.h"
#include "features/dashboard/presentation/screens/benchmark/benchmark_fields.h"
#include "features/dashboard/presentation/screens/benchmark/benchmark_settings_form.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace orvex::detail {

namespace {

// The field's figure, or none after showing under it why it is refused.
std::optional<double> readField(NumberField *field)
{
    QString error;
    const std::optional<double> value = detail::readBenchmarkFigure(field->text(), &error);
    // Called for a good figure too: its reason is empty, which clears an error left by an earlier
    // attempt.
    field->setError(error);
    return value;
}

} // namespace

BenchmarkProfileTab::BenchmarkProfileTab(const QList<DashboardStore> &stores,
                                         const QList<OperationalBenchmarkStoreProfile> &profiles,
                                         const QList<OperationalBenchmarkItem> &benchmarks,
                                         QWidget *parent)
    : BenchmarkSettingsTab(parent)
    , m_stores(stores)
    , m_profiles(profiles)
    , m_benchmarks(benchmarks)
{
    setObjectName(QStringLiteral("benchmarkProfileTab"));
    // Set before _build(), which uses this id to pick the current entry of the store drop-down.
    if (!m_stores.isEmpty())
        m_selectedStoreId = m_stores.first().id;
    _build();
    // Has to follow _build(), since it writes into the fields created there.
    _syncProfileFields();
}

void BenchmarkProfileTab::_build()
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 4, 4, 4);
    column->setSpacing(14);
    if (m_stores.isEmpty()) {
        auto *banner = new StatusBanner(QStringLiteral("Nenhuma loja disponivel para configurar."),
                                        StatusTone::info,
                                        nullptr,
                                        this);
        banner->setObjectName(QStringLiteral("benchmarkNoStores"));
        column->addWidget(banner);
        column->addStretch(1);
        // Leaves the field pointers null; _syncProfileFields(), _refreshChoices() and
        // setLayoutWidth() test for that and do nothing.
        return;
    }

    m_store = new ChoiceField(QStringLiteral("Loja"), QStringLiteral("storefront"), this);
    m_store->setObjectName(QStringLiteral("benchmarkStoreChoice"));
    QStringList labels;
    QStringList ids;
    for (const DashboardStore &store : std::as_const(m_stores)) {
        // A blank code gives way to the id: id "17" with code "  " is listed as "17 - " and the
        // name.
        const QString code = store.code.trimmed().isEmpty() ? store.id : store.code;
        labels.append(code + QStringLiteral(" - ") + store.name());
        ids.append(store.id);
    }
    m_store->setOptions(labels, ids);
    m_store->setCurrentValue(m_selectedStoreId);
    connect(m_store, &ChoiceField::chosen, this, &BenchmarkProfileTab::_chooseStore);
    column->addWidget(m_store);

    auto *choices = new QHBoxLayout;
    choices->setSpacing(12);
    m_ufField = new ChoiceField(QStringLiteral("UF"), QStringLiteral("place"), this);
    m_ufField->setObjectName(QStringLiteral("benchmarkProfileUf"));
    connect(m_ufField, &ChoiceField::chosen, this, &BenchmarkProfileTab::_chooseUf);
    m_segmentField = new ChoiceField(QStringLiteral("Segmento"), QStringLiteral("category"), this);
    m_segmentField->setObjectName(QStringLiteral("benchmarkProfileSegment"));
    connect(m_segmentField, &ChoiceField::chosen, this, [this](const QString &segment) {
        // Nothing else depends on the segment, so storing it is enough; a new state has lists to
        // refill.
        m_segment = segment;
    });
    choices->addWidget(m_ufField, 1);
    choices->addWidget(m_segmentField, 2);
    column->addLayout(choices);

    m_numbers = new QBoxLayout(QBoxLayout::LeftToRight);
    m_numbers->setSpacing(12);
    m_area = new NumberField(QStringLiteral("Area de vendas"), QStringLiteral("m2"), this);
    m_area->setObjectName(QStringLiteral("benchmarkAreaField"));
    m_employees =
        new NumberField(QStringLiteral("Funcionarios ativos"), QStringLiteral("pessoas"), this);
    m_employees->setObjectName(QStringLiteral("benchmarkEmployeesField"));
    // Top alignment keeps the two captions level should an error make one field taller.
    m_numbers->addWidget(m_area, 1, Qt::AlignTop);
    m_numbers->addWidget(m_employees, 1, Qt::AlignTop);
    column->addLayout(m_numbers);

    saveOnEnter(m_area);
    saveOnEnter(m_employees);
    addSaveButton(
        column, QStringLiteral("Salvar perfil da loja"), QStringLiteral("benchmarkSaveProfile"));
    column->addStretch(1);
}

// The pointer leads into m_stores, so it holds only while that list is unchanged. Null when no
// store has the selected id.
const DashboardStore *BenchmarkProfileTab::_selectedStore() const
{
    for (const DashboardStore &store : m_stores) {
        if (store.id == m_selectedStoreId)
            return &store;
    }
    return nullptr;
}

// Figures typed for the previous store and not saved are replaced here.
void BenchmarkProfileTab::_chooseStore(const QString &id)
{
    m_selectedStoreId = id;
    _syncProfileFields();
}

// Keeps the segment if the new state has it too, otherwise takes the first in sorted order. With
// "B" chosen, a state offering "A" and "C" gives "A", while one offering "B" and "C" keeps "B".
void BenchmarkProfileTab::_chooseUf(const QString &uf)
{
    m_uf = uf;
    const QStringList segments = detail::segmentsForUf(m_benchmarks, uf);
    if (!segments.contains(m_segment))
        m_segment = detail::firstOrNull(segments);
    _refreshChoices();
}

// Each list is refilled before its value is set, because a value becomes current only when it is
// among the options.
void BenchmarkProfileTab::_refreshChoices()
{
    if (!m_ufField)
        return;
    m_ufField->setOptions(detail::ufOptions(m_benchmarks));
    m_ufField->setCurrentValue(m_uf);
    // Without a state the segments of SP are listed; edit() still returns none until a state is
    // chosen.
    const QString segmentsOf = m_uf.isEmpty() ? QStringLiteral("SP") : m_uf;
    m_segmentField->setOptions(detail::segmentsForUf(m_benchmarks, segmentsOf));
    m_segmentField->setCurrentValue(m_segment);
}

void BenchmarkProfileTab::_syncProfileFields()
{
    if (!m_area)
        return;
    const DashboardStore *store = _selectedStore();
    const std::optional<OperationalBenchmarkStoreProfile> profile =
        store ? detail::selectedProfile(m_profiles, *store) : std::nullopt;
    if (profile) {
        // A stored state or segment that the benchmarks lack is kept: its drop-down shows no
        // current option, yet edit() would send it unchanged.
        m_uf = profile->uf;
        m_segment = profile->segmento;
        m_area->setText(detail::formatInput(profile->areaVendasM2));
        m_employees->setText(QString::number(profile->funcionariosAtivos));
    } else {
        // Start values for a store without a profile. If the benchmarks hold nothing for SP, the
        // segment stays empty and edit() returns none; the zeros below are accepted figures.
        m_uf = QStringLiteral("SP");
        m_segment = detail::firstOrNull(detail::segmentsForUf(m_benchmarks, m_uf));
        m_area->setText(QStringLiteral("0"));
        m_employees->setText(QStringLiteral("0"));
    }
    _refreshChoices();
}

std::optional<OperationalBenchmarkStoreProfile> BenchmarkProfileTab::edit()
{
    const DashboardStore *store = _selectedStore();
    if (!store || m_uf.isEmpty() || m_segment.isEmpty())
        return std::nullopt;
    // Both fields are read before either result is tested, so two bad figures show their errors
    // together.
    const std::optional<double> area = readField(m_area);
    const std::optional<double> employees = readField(m_employees);
    if (!area || !employees)
        return std::nullopt;
    OperationalBenchmarkStoreProfile profile;
    // The store's own id is sent, even where the loaded profile was matched by the store's code or
    // document.
    profile.storeId = store->id;
    profile.uf = m_uf;
    profile.segmento = m_segment;
    profile.areaVendasM2 = *area;
    // The field accepts decimals but the staff count is whole: 12.4 becomes 12.
    profile.funcionariosAtivos = json::roundToInteger(*employees);
    profile.customizado = true;
    return profile;
}

void BenchmarkProfileTab::setLayoutWidth(int width)
{
    if (m_numbers)
        m_numbers->setDirection(width >= kSideBySideFrom ? QBoxLayout::LeftToRight
                                                         : QBoxLayout::TopToBottom);
}

} // namespace orvex::detail

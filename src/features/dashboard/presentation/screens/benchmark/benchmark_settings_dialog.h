/*
 * Declares the dialog in which benchmark data is edited, with the sending left to a callback. The
 * caller passes the catalog, the stores and a SaveAction, whose future tells the dialog whether a
 * save worked, and learns from finished() how the dialog ended. User actions lead to the save
 * methods or to _close(), while the two event overrides drive the sizing of the panel. The tabs'
 * selector stays in place above a scroll area that holds the pages.
 */
#pragma once

#include "orvex/orvex_app_export.h"

#include "core/ui/overlay_dialog.h"
#include "features/dashboard/domain/dashboard_store.h"
#include "features/dashboard/domain/operational_benchmark.h"
#include "features/dashboard/presentation/screens/benchmark/benchmark_settings_form.h"

#include <QFuture>

#include <array>
#include <functional>
#include <optional>

class QBoxLayout;
class QGridLayout;
class QLabel;
class QScrollArea;
class QStackedWidget;
class QToolButton;

namespace orvex {

class GradientButton;
class SegmentedSelector;

namespace detail {

class ChoiceField;
class NumberField;

// Maintains the operational data kept in FieldRelay, one item at a time: the
// profile of a store ("Lojas": state, segment, sales area, active employees)
// and the thresholds of a state and segment ("Parametros"). Each save sends
// only the edited item; it closes the dialog on success and keeps it open
// with the typed input on failure. A field that holds no number is refused
// under it and nothing is sent.
class ORVEX_APP_EXPORT OperationalBenchmarkSettingsDialog : public OverlayDialog
{
    Q_OBJECT
public:
    using SaveAction = std::function<QFuture<void>(
        const QList<OperationalBenchmarkItem> &, const QList<OperationalBenchmarkStoreProfile> &)>;

    OperationalBenchmarkSettingsDialog(const OperationalBenchmarkCatalog &catalog,
                                       const QList<DashboardStore> &stores,
                                       SaveAction onSave,
                                       QWidget *host);

    // The width limit handed to OverlayDialog; a narrower window gives the tabs less, and their
    // arrangement follows the panel's real width.
    static constexpr int kMaxWidth = 1080;
    static constexpr int kSideBySideFrom = 720;
    static constexpr int kThreeAcrossFrom = 980;

    static inline const QString kInvalidNumber = QStringLiteral("Informe um numero valido.");
    // Inline, so these texts need no definition in a source file. The save methods pass the
    // matching one to _send(), which shows it once the future has succeeded.
    static inline const QString kBenchmarkSaved =
        QStringLiteral("Parametros salvos no FieldRelay.");
    static inline const QString kProfileSaved =
        QStringLiteral("Perfil da loja salvo no FieldRelay.");
    // Handed to withFailureText(), which delivers the text that the error notice shows.
    static inline const QString kSaveFailed =
        QStringLiteral("Nao foi possivel salvar o benchmark operacional.");

    // For tests and the page: what the dialog holds and shows.
    SegmentedSelector *tabs() const { return m_tabs; }
    ChoiceField *storeChoice() const { return m_store; }
    ChoiceField *profileUfChoice() const { return m_profileUfField; }
    ChoiceField *profileSegmentChoice() const { return m_profileSegmentField; }
    NumberField *areaField() const { return m_area; }
    NumberField *employeesField() const { return m_employees; }
    ChoiceField *benchmarkUfChoice() const { return m_benchmarkUfField; }
    ChoiceField *benchmarkSegmentChoice() const { return m_benchmarkSegmentField; }
    // at() throws std::out_of_range for an index outside 0 to kThresholdCount - 1. A negative
    // index turns into a huge size_t and throws as well.
    NumberField *thresholdField(int index) const { return m_thresholds.at(size_t(index)); }
    QString profileUf() const { return m_profileUf; }
    QString profileSegment() const { return m_profileSegment; }
    bool isSavingProfile() const { return m_savingProfile; }
    bool isSavingThresholds() const { return m_savingThresholds; }

signals:
    // Emitted at most once, just before finish(). `saved` is true when a successful save closed
    // the dialog, and false for the close button and Escape.
    void finished(bool saved);

protected:
    // Caps the panel's height at a share of the window's new height, after the base class has done
    // its own work.
    void resizeEvent(QResizeEvent *event) override;
    // Reacts to resizes of the panel, not of the dialog, and hands each event on to the base
    // class.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *_buildProfileTab();
    QWidget *_buildThresholdTab();
    QWidget *_metricCard(int first,
                         const QString &iconName,
                         const QString &title,
                         const QString &description);

    const DashboardStore *_selectedStore() const;
    std::optional<OperationalBenchmarkStoreProfile> _selectedProfile() const;
    std::optional<OperationalBenchmarkItem> _selectedBenchmark() const;
    void _chooseStore(const QString &id);
    void _chooseProfileUf(const QString &uf);
    void _chooseBenchmarkUf(const QString &uf);
    void _chooseBenchmarkSegment(const QString &segment);
    void _refreshProfileChoices();
    void _refreshBenchmarkChoices();
    void _syncProfileFields();
    void _syncBenchmarkFields();
    void _saveBenchmark();
    void _saveProfile();
    // The field's number, or none after showing "Informe um numero valido." under it.
    static std::optional<double> _readField(NumberField *field);
    QString _failureMessage(std::exception_ptr error) const;
    // The one way out for the button, Escape and a successful save; calling it again has no
    // effect.
    void _close(bool saved);
    void _placeCloseButton();
    // Comes before _fitHeight() after a resize, because side-by-side or stacked fields change the
    // height a tab wants.
    void _applyWidths();
    // Runs after a change of tab and after a resize of the panel, and leaves the layout alone if
    // the height is already right.
    void _fitHeight();
    // The index counts as in m_tabs: 0 is the store profile, 1 the thresholds.
    void _showPage(int index);

    QList<OperationalBenchmarkItem> m_benchmarks;
    QList<OperationalBenchmarkStoreProfile> m_profiles;
    QList<DashboardStore> m_stores;
    // Called once for each accepted save, with one of its two lists filled and the other empty.
    SaveAction m_onSave;
    QString m_selectedStoreId;
    QString m_profileUf;
    QString m_profileSegment;
    QString m_benchmarkUf;
    QString m_benchmarkSegment;
    bool m_savingProfile = false;
    bool m_savingThresholds = false;
    // Set by the first _close() and never reset, so a closed dialog cannot be used again.
    bool m_closed = false;

    // A child of the panel but in none of its layouts, so it has to be placed again whenever the
    // panel changes size.
    QToolButton *m_closeButton;
    SegmentedSelector *m_tabs;
    QScrollArea *m_scroll;
    QStackedWidget *m_pages;
    ChoiceField *m_store = nullptr;
    ChoiceField *m_profileUfField = nullptr;
    ChoiceField *m_profileSegmentField = nullptr;
    NumberField *m_area = nullptr;
    NumberField *m_employees = nullptr;
    QBoxLayout *m_profileNumbers = nullptr;
    GradientButton *m_saveProfileButton = nullptr;
    ChoiceField *m_benchmarkUfField = nullptr;
    ChoiceField *m_benchmarkSegmentField = nullptr;
    QLabel *m_customChip = nullptr;
    QGridLayout *m_metricGrid = nullptr;
    QList<QWidget *> m_metricCards;
    // The braces set each pointer to null; without them the entries would start with indeterminate
    // values.
    std::array<NumberField *, kThresholdCount> m_thresholds{};
    GradientButton *m_saveThresholdsButton = nullptr;
};

} // namespace detail
} // namespace orvex

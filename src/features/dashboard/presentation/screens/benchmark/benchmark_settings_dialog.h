#pragma once

#include "orvex/orvex_app_export.h"

#include "core/ui/overlay_dialog.h"
#include "features/dashboard/domain/dashboard_store.h"
#include "features/dashboard/domain/operational_benchmark.h"

#include <QFuture>

#include <functional>

class QScrollArea;
class QStackedWidget;
class QToolButton;

namespace orvex {

class SegmentedSelector;

namespace detail {

class BenchmarkProfileTab;
class BenchmarkSettingsTab;
class BenchmarkThresholdTab;

// Maintains the operational data kept in FieldRelay, one item at a time: the
// profile of a store ("Lojas", BenchmarkProfileTab) and the thresholds of a
// state and segment ("Parametros", BenchmarkThresholdTab). The tabs say what
// a save would send; the dialog sends only that item, closes on success and
// stays open with the typed input on failure. A field that holds no number, a
// negative one or a threshold out of its measure's order is refused under it
// and nothing is sent.
class ORVEX_APP_EXPORT OperationalBenchmarkSettingsDialog : public OverlayDialog
{
    Q_OBJECT
public:
    using SaveAction = std::function<QFuture<void>(
        const QList<OperationalBenchmarkItem> &, const QList<OperationalBenchmarkStoreProfile> &)>;

    OperationalBenchmarkSettingsDialog(const OperationalBenchmarkCatalog &catalog,
                                       const QList<DashboardStore> &stores,
                                       SaveAction onSave,
                                       QWidget *host,
                                       QObject &owner);

    static constexpr int kMaxWidth = 1080;

    static inline const QString kBenchmarkSaved =
        QStringLiteral("Parametros salvos no FieldRelay.");
    static inline const QString kProfileSaved =
        QStringLiteral("Perfil da loja salvo no FieldRelay.");
    static inline const QString kSaveFailed =
        QStringLiteral("Nao foi possivel salvar o benchmark operacional.");

signals:
    void finished(bool saved);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void _saveBenchmark();
    void _saveProfile();
    // Sends the edit of `from`, which shows that it is on its way.
    void _send(BenchmarkSettingsTab *from,
               const QList<OperationalBenchmarkItem> &benchmarks,
               const QList<OperationalBenchmarkStoreProfile> &profiles,
               const QString &savedNotice);
    void _close(bool saved);
    void _placeCloseButton();
    void _applyWidths();
    void _fitHeight();
    void _showPage(int index);

    SaveAction m_onSave;
    bool m_closed = false;

    QToolButton *m_closeButton;
    SegmentedSelector *m_tabs;
    QScrollArea *m_scroll;
    QStackedWidget *m_pages;
    BenchmarkProfileTab *m_profileTab;
    BenchmarkThresholdTab *m_thresholdTab;
};

} // namespace detail
} // namespace orvex

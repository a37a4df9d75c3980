#pragma once

#include "orvex/orvex_app_export.h"

#include "features/dashboard/presentation/dashboard_page_context.h"
#include "features/dashboard/presentation/navigation/dashboard_page_builder.h"

#include <QWidget>

#include <exception>
#include <memory>
#include <optional>

class QVBoxLayout;

namespace orvex {

class SegmentedSelector;

// Page 6 of the dashboard ("Benchmark"): loads the benchmark catalog, rates
// every selected store against the thresholds of its state and segment
// ("Operacional") and shows the ABC curve of the period's products ("Curva
// ABC"). Publishes its two settings dialogs to the header's menu while the
// catalog is shown. Page-local state (tab, filter) lives as long as the page;
// the shell builds a new page after every summary load.
class ORVEX_APP_EXPORT OperationalBenchmarkScreen : public QWidget, public DashboardRefreshablePage
{
    Q_OBJECT
public:
    explicit OperationalBenchmarkScreen(DashboardPageContext context, QWidget *parent = nullptr);

    // Newer figures of the same period and stores: rated again against the
    // catalog already loaded (a summary brings no new catalog), on the tab
    // and with the filter the user chose; a catalog still loading is shown
    // with them when it comes.
    bool refreshData(const DashboardPageContext &context) override;

    enum class State { Loading, Failed, Loaded };
    State state() const { return m_state; }
    int selectedTab() const { return m_selectedTab; }
    bool negativesOnly() const { return m_negativesOnly; }
    // The catalog shown, once loaded.
    std::shared_ptr<const OperationalBenchmarkCatalog> catalog() const { return m_catalog; }
    QWidget *currentTab() const { return m_tab; }
    SegmentedSelector *tabSelector() const { return m_tabs; }

    void _openSettings(const OperationalBenchmarkCatalog &catalog);
    void _openAbcSettings(const AbcCurveSettings &settings);
    void _reload();

    static QString _messageForError(const std::exception_ptr &error);

    static inline const QString kLoadFailed =
        QStringLiteral("Nao foi possivel acessar o benchmark operacional.");
    static inline const QString kAbcSaved =
        QStringLiteral("Parametros da Curva ABC salvos no FieldRelay.");

private:
    void _startRequest();
    void _repaint();
    QWidget *_buildLoading();
    QWidget *_buildFailure();
    QWidget *_buildLoaded();
    void _showTab();
    QWidget *_buildOperationalTab(const OperationalBenchmarkCatalog &catalog);
    QWidget *_buildAbcCurveTab(const OperationalBenchmarkCatalog &catalog);
    void _publishMenuActions(const std::shared_ptr<const OperationalBenchmarkCatalog> &catalog);
    void _clearMenuActions();

    DashboardPageContext m_context;
    QList<DashboardStore> m_stores; // the selected stores, in the shell's order
    State m_state = State::Loading;
    quint64 m_requestSerial = 0;
    std::shared_ptr<const OperationalBenchmarkCatalog> m_catalog;
    QString m_failure;
    int m_selectedTab = 0;
    bool m_negativesOnly = false;
    // The catalog whose actions were published last; none after a clear. Unset
    // at first: an earlier page may have left its entries in the header.
    std::optional<std::shared_ptr<const OperationalBenchmarkCatalog>> m_published;

    QVBoxLayout *m_column;
    QWidget *m_body = nullptr;
    QVBoxLayout *m_tabHost = nullptr;
    QWidget *m_tab = nullptr;
    SegmentedSelector *m_tabs = nullptr;
};

} // namespace orvex

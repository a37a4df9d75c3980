#pragma once

#include "orvex/orvex_app_export.h"

#include "core/ui/overlay_dialog.h"
#include "features/dashboard/data/dashboard_service.h"
#include "features/dashboard/domain/comparative_sales_data.h"
#include "features/dashboard/domain/dashboard_store.h"

#include <QFuture>
#include <QHash>
#include <QList>
#include <QStringList>

#include <functional>

class QLineEdit;
class QPushButton;

namespace orvex {

class GradientButton;
class StatusBanner;

// Store id -> goal of the month, from the monthly store sales; a later entry
// for the same store replaces an earlier one.
ORVEX_APP_EXPORT QHash<QString, double> monthlyGoalTable(const QList<MonthlyStoreSale> &sales);
// The stores the goals are set for: the selected ones in list order, or all
// of them when nothing is selected.
ORVEX_APP_EXPORT QList<DashboardStore> monthlyGoalStores(const QList<DashboardStore> &stores,
                                                         const QStringList &selectedStoreIds);

namespace detail {

// The input rule of a goal field: the digits typed are cents shifted in from
// the right and the text is rewritten as money with the caret at the end.
// Digits beyond what a 64-bit count of cents holds are refused: the field
// keeps the text it had.
class ORVEX_APP_EXPORT BrazilianCurrencyFormatter : public QObject
{
    Q_OBJECT
public:
    explicit BrazilianCurrencyFormatter(QLineEdit *field);

private:
    void apply(const QString &edited);

    QLineEdit *m_field;
    QString m_accepted;
};

} // namespace detail

// The goals of the month, one money field per store. "Salvar" sends them all
// through the save action and closes on success; on failure the dialog stays
// open with what was typed, shows why and lets the user retry or cancel.
// "Cancelar" and Esc close without sending.
class ORVEX_APP_EXPORT MonthlyGoalsDialog : public OverlayDialog
{
    Q_OBJECT
public:
    using SaveAction = std::function<QFuture<void>(const DashboardService::MonthlyGoals &)>;

    MonthlyGoalsDialog(const QList<DashboardStore> &stores,
                       const QHash<QString, double> &goals,
                       SaveAction save,
                       QWidget *host,
                       QObject *owner = nullptr);

    QList<QLineEdit *> fields() const { return m_fields; }
    QLineEdit *field(const QString &storeId) const;
    QPushButton *cancelButton() const { return m_cancel; }
    GradientButton *saveButton() const { return m_save; }
    StatusBanner *failure() const { return m_failure; }
    bool isSaving() const { return m_saving; }

    // Store id -> amount of each field, in the order shown.
    DashboardService::MonthlyGoals goals() const;
    void _save();

    static const QString kSaved;
    static const QString kSaveFailed;

signals:
    // The goals were saved (the summary reloads); the dialog closes.
    void saved();

private:
    void setSaving(bool saving);
    void showFailure(const QString &message);

    QList<DashboardStore> m_stores;
    QList<QLineEdit *> m_fields;
    SaveAction m_saveAction;
    StatusBanner *m_failure;
    QPushButton *m_cancel;
    GradientButton *m_save;
    bool m_saving = false;
};

} // namespace orvex

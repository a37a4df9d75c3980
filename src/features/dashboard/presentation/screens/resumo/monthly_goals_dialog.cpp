/*
 * Runs the dialog that edits one monthly goal per store and sends them together through an action
 * given by the caller. The constructor creates a money field for each store and puts a formatter
 * on it that rewrites what the user types. Fields are matched to stores by position, so m_stores
 * and m_fields must keep the same length and order. _save() locks the form, starts the request and
 * then either closes the dialog with a notice in the window or unlocks it through showFailure.
 */
#include "features/dashboard/presentation/screens/resumo/monthly_goals_dialog.h"

#include "core/network/api_failure.h"
#include "core/theme/app_theme.h"
#include "core/theme/text_style.h"
#include "core/ui/brand_buttons.h"
#include "core/ui/foot_notice.h"
#include "core/ui/scroll_column.h"
#include "core/ui/status_banner.h"
#include "features/dashboard/presentation/screens/resumo/monthly_goal_money.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace orvex {

const QString MonthlyGoalsDialog::kSaved = QStringLiteral("Metas mensais atualizadas.");
const QString MonthlyGoalsDialog::kSaveFailed =
    QStringLiteral("Nao foi possivel salvar as metas mensais.");

namespace {

constexpr int kPanelWidth = 520;
constexpr int kMaxListHeight = 380;

} // namespace

QHash<QString, double> monthlyGoalTable(const QList<MonthlyStoreSale> &sales)
{
    QHash<QString, double> goals;
    // The numeric id becomes decimal text, 12 giving "12", because the dialog looks goals up by
    // the string id of DashboardStore.
    for (const MonthlyStoreSale &sale : sales)
        goals.insert(QString::number(sale.storeId), sale.goal);
    return goals;
}

QList<DashboardStore> monthlyGoalStores(const QList<DashboardStore> &stores,
                                        const QStringList &selectedStoreIds)
{
    if (selectedStoreIds.isEmpty())
        return stores;
    QList<DashboardStore> chosen;
    for (const DashboardStore &store : stores) {
        // Ids that match no store are ignored, so a selection made only of unknown ids gives an
        // empty list and not all stores.
        if (selectedStoreIds.contains(store.id))
            chosen.append(store);
    }
    return chosen;
}

namespace detail {

// The text the field holds at this moment becomes the fallback for the first refused edit, so the
// field must be filled before its formatter is created. The field is also the parent and deletes
// the formatter with itself.
BrazilianCurrencyFormatter::BrazilianCurrencyFormatter(QLineEdit *field)
    : QObject(field)
    , m_field(field)
    , m_accepted(field->text())
{
    // textEdited fires for user input only; with textChanged, the setText in apply would call
    // apply again.
    connect(field, &QLineEdit::textEdited, this, &BrazilianCurrencyFormatter::apply);
}

// Typing 5 after "R$ 0,15" arrives as "R$ 0,155", reads as 155 cents and is rewritten as "R$
// 1,55"; a backspace there leaves "R$ 1,5", 15 cents, and brings back "R$ 0,15".
void BrazilianCurrencyFormatter::apply(const QString &edited)
{
    const std::optional<qint64> cents = centsFromText(edited);
    if (cents) {
        // Deleting a separator or the currency sign leaves the same digits,
        // so the text comes back unchanged.
        m_accepted = detail::formatCurrencyFromCents(*cents);
    }
    // Runs for refused input too: m_accepted is then unchanged, which undoes the edit.
    m_field->setText(m_accepted);
    m_field->setCursorPosition(int(m_accepted.size()));
}

} // namespace detail

MonthlyGoalsDialog::MonthlyGoalsDialog(const QList<DashboardStore> &stores,
                                       const QHash<QString, double> &goals,
                                       SaveAction save,
                                       QWidget *host,
                                       QObject &owner)
    : OverlayDialog(host, kPanelWidth + 48, owner)
    , m_stores(stores)
    , m_saveAction(std::move(save))
    , m_failure(new StatusBanner(kSaveFailed, StatusTone::error, nullptr, panel()))
    , m_cancel(new QPushButton(QStringLiteral("Cancelar"), panel()))
    , m_save(new GradientButton(QStringLiteral("save"), QStringLiteral("Salvar"), panel()))
{
    setObjectName(QStringLiteral("monthlyGoalsDialog"));
    setTitle(QStringLiteral("Metas mensais por loja"));

    auto *list = new QWidget;
    list->setObjectName(QStringLiteral("monthlyGoalsList"));
    auto *column = new QVBoxLayout(list);
    column->setContentsMargins(0, 4, 8, 4);
    column->setSpacing(14);
    for (const DashboardStore &store : m_stores) {
        auto *entry = new QVBoxLayout;
        entry->setSpacing(4);
        auto *label = new QLabel(store.shortLabel(), list);
        label->setObjectName(QStringLiteral("monthlyGoalLabel"));
        label->setTextFormat(Qt::PlainText);
        label->setStyleSheet(textStyle(typeSize::body, 600, QColor::fromRgba(brand::darkTeal)));
        auto *field = new QLineEdit(list);
        field->setObjectName(QStringLiteral("monthlyGoalField_") + store.id);
        field->setAccessibleName(store.shortLabel());
        field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        field->setMinimumHeight(44);
        // A store without an entry in the table starts at zero, "R$ 0,00". This has to come before
        // the formatter, which remembers the text it finds.
        field->setText(detail::formatCurrencyFromCents(centsOfGoal(goals.value(store.id, 0.0))));
        new detail::BrazilianCurrencyFormatter(field);
        label->setBuddy(field);
        entry->addWidget(label);
        entry->addWidget(field);
        // The document line is left out when it is blank, so such an entry has only its label and
        // field.
        const QString document = store.document.trimmed();
        if (!document.isEmpty()) {
            auto *hint = new QLabel(document, list);
            hint->setObjectName(QStringLiteral("monthlyGoalHint"));
            hint->setTextFormat(Qt::PlainText);
            hint->setStyleSheet(textStyle(typeSize::small, 400, QColor::fromRgba(brand::slate)));
            entry->addWidget(hint);
        }
        column->addLayout(entry);
        m_fields.append(field);
        // Return in a field saves the goals of all the stores, just like the button.
        connect(field, &QLineEdit::returnPressed, this, &MonthlyGoalsDialog::_save);
    }
    column->addStretch(1);

    auto *scroll = new QScrollArea(panel());
    scroll->setObjectName(QStringLiteral("monthlyGoalsScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setScrollContent(scroll, list);
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget "
                                         "{ background: transparent; }"));
    scroll->setMinimumWidth(std::min(kPanelWidth, 280));
    // The area is as tall as its content for a few stores and stops at kMaxListHeight for many,
    // from where the list scrolls.
    scroll->setFixedHeight(std::min(list->sizeHint().height(), kMaxListHeight));
    bodyLayout()->addWidget(scroll);

    m_failure->setObjectName(QStringLiteral("monthlyGoalsFailure"));
    m_failure->hide();
    bodyLayout()->addWidget(m_failure);

    m_cancel->setObjectName(QStringLiteral("monthlyGoalsCancel"));
    m_cancel->setProperty("flat", true);
    m_save->setObjectName(QStringLiteral("monthlyGoalsSave"));
    m_save->setFixedHeight(44);
    m_save->setMinimumWidth(160);
    actionsLayout()->addWidget(m_cancel);
    actionsLayout()->addWidget(m_save);

    connect(m_cancel, &QPushButton::clicked, this, [this] {
        if (!m_saving)
            finish();
    });
    connect(m_save, &QAbstractButton::clicked, this, &MonthlyGoalsDialog::_save);
    // Escape does not pass through the disabled cancel button, so it needs its own check to keep
    // the dialog open while a request runs.
    connect(this, &OverlayDialog::escapePressed, this, [this] {
        if (!m_saving)
            finish();
    });
}

// Gives null for a store that is not in the dialog, so callers must check the result.
QLineEdit *MonthlyGoalsDialog::field(const QString &storeId) const
{
    for (qsizetype i = 0; i < m_stores.size(); ++i) {
        if (m_stores[i].id == storeId)
            return m_fields[i];
    }
    return nullptr;
}

MonthlyGoals MonthlyGoalsDialog::goals() const
{
    MonthlyGoals goals;
    for (qsizetype i = 0; i < m_stores.size(); ++i) {
        // The field only ever holds what its formatter accepted, so it reads.
        const qint64 cents = centsFromText(m_fields[i]->text()).value_or(0);
        goals.append({m_stores[i].id, double(cents) / 100.0});
    }
    return goals;
}

void MonthlyGoalsDialog::_save()
{
    // The return key of a field still reaches this method while the save button is disabled, so
    // the guard is what prevents a second request.
    if (m_saving || isFinished())
        return;
    m_failure->hide();
    setSaving(true);
    QFuture<void> request = callOrFail(m_saveAction, goals());
    // A successful save reloads the summary, which rebuilds the page and
    // with it this dialog: the confirmation belongs to the window.
    QWidget *window = parentWidget() ? parentWidget()->window() : this;
    // The success step is bound to the window and can run after the dialog is gone, so it reaches
    // the dialog through a guarded pointer and shows the notice either way. The failure step is
    // bound to the dialog and is dropped with it, since its message has nowhere else to appear.
    QPointer<MonthlyGoalsDialog> self(this);
    request
        .then(window,
              [self, window] {
                  if (self) {
                      emit self->saved();
                      self->finish();
                  }
                  FootNotice::show(window, kSaved, StatusTone::success);
              })
        .onFailed(this,
                  withFailureText(kSaveFailed, [this](const QString &text) { showFailure(text); }));
}

// Success never calls this with false: the form stays locked until it closes, and only showFailure
// opens it again. The fields become read-only instead of disabled, and their text is left alone.
void MonthlyGoalsDialog::setSaving(bool saving)
{
    m_saving = saving;
    m_save->setBusy(saving);
    m_save->setEnabled(!saving);
    m_cancel->setEnabled(!saving);
    for (QLineEdit *field : std::as_const(m_fields))
        field->setReadOnly(saving);
}

void MonthlyGoalsDialog::showFailure(const QString &message)
{
    setSaving(false);
    m_failure->setMessage(message);
    m_failure->show();
}

} // namespace orvex

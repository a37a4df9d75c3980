/*
 * Builds the dialog that edits the goal reminder: a switch, a list of whole hours and the two
 * action buttons. The constructor fills the widgets from the settings it is given and opens the
 * dialog itself, so a caller only has to connect to `saved`. Nothing is stored here: "Salvar"
 * reads the widgets back through `settings()` and emits the result, while "Cancelar" just
 * finishes. The widgets are the only copy of the choice while the dialog is open.
 */
#include "features/dashboard/presentation/desktop/goal_reminder_dialog.h"

#include "core/theme/app_theme.h"
#include "core/ui/switch_button.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvex {

namespace {

constexpr int kDialogWidth = 460;
constexpr int kFieldHeight = 44;
constexpr int kTimeWidth = 120;

// Shared by the visible label and by the switch's text, tooltip and accessible name, so that what
// is read on screen and what a screen reader says cannot drift apart.
const QString kSwitchText = QStringLiteral("Avisar quando o dia estiver abaixo da meta");

// Plain text is forced because QLabel otherwise guesses the format and would render anything that
// looks like markup. Word wrap lets long sentences fit the fixed dialog width.
QLabel *plainLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

} // namespace

GoalReminderDialog::GoalReminderDialog(QWidget *anchor,
                                       const GoalReminderSettings &settings,
                                       bool inTray,
                                       QObject &owner)
    : OverlayDialog(anchor, kDialogWidth, owner)
{
    setObjectName(QStringLiteral("goalReminderDialog"));
    setDismissible(true);
    setTitle(QStringLiteral("Aviso de meta do dia"));

    bodyLayout()->addWidget(
        plainLabel(QStringLiteral("Uma vez por dia, no horário escolhido, o Orvex BI compara as "
                                  "vendas de hoje de cada loja com o ritmo que a meta do mês pede "
                                  "e avisa quais lojas estão mais atrasadas."),
                   panel()));

    auto *switchRow = new QHBoxLayout;
    switchRow->setSpacing(12);
    auto *switchLabel = plainLabel(kSwitchText, panel());
    switchLabel->setFont(AppTheme::font(typeSize::body, QFont::Medium));
    m_enabled = new Switch(panel());
    m_enabled->setObjectName(QStringLiteral("goalReminderSwitch"));
    m_enabled->setText(kSwitchText);
    m_enabled->setToolTip(kSwitchText);
    m_enabled->setAccessibleName(kSwitchText);
    m_enabled->setChecked(settings.enabled);
    switchLabel->setBuddy(m_enabled);
    switchRow->addWidget(switchLabel, 1);
    switchRow->addWidget(m_enabled, 0, Qt::AlignVCenter);
    bodyLayout()->addLayout(switchRow);

    auto *timeRow = new QHBoxLayout;
    timeRow->setSpacing(12);
    m_timeLabel = plainLabel(QStringLiteral("Horário do aviso"), panel());
    m_time = new QComboBox(panel());
    m_time->setObjectName(QStringLiteral("goalReminderTime"));
    m_time->setAccessibleName(QStringLiteral("Horário do aviso"));
    m_time->setMinimumHeight(kFieldHeight);
    m_time->setMinimumWidth(kTimeWidth);
    // Both ends are included, so the list offers the same range that `GoalReminderSettings::load`
    // accepts. The item's data holds the QTime itself; the text is only for display and is never
    // parsed back.
    for (int hour = GoalReminderSettings::kFirstHour; hour <= GoalReminderSettings::kLastHour;
         ++hour) {
        const QTime time(hour, 0);
        m_time->addItem(time.toString(QStringLiteral("HH:mm")), time);
    }
    // `findData` gives -1 for a time that is not in the list, such as 10:30, and an index of -1
    // would leave the box blank. The maximum with 0 selects the first hour instead.
    m_time->setCurrentIndex(std::max(0, m_time->findData(settings.time)));
    m_timeLabel->setBuddy(m_time);
    timeRow->addWidget(m_timeLabel, 1);
    timeRow->addWidget(m_time);
    bodyLayout()->addLayout(timeRow);

    auto *where = plainLabel(inTray ? QStringLiteral("O aviso aparece na bandeja do sistema, "
                                                     "enquanto o Orvex BI estiver aberto.")
                                    : QStringLiteral("O aviso aparece no rodapé da janela, "
                                                     "enquanto o Orvex BI estiver aberto."),
                             panel());
    where->setObjectName(QStringLiteral("goalReminderWhere"));
    where->setFont(AppTheme::font(typeSize::small));
    where->setStyleSheet(QStringLiteral("color: %1;").arg(cssColor(brand::slate)));
    bodyLayout()->addWidget(where);

    // With the reminder off the time has no effect, so the field and its label are greyed out
    // together. The chosen hour stays selected and is still returned by `settings()`.
    const auto follow = [this](bool on) {
        m_time->setEnabled(on);
        m_timeLabel->setEnabled(on);
    };
    connect(m_enabled, &Switch::toggled, this, follow);
    // The switch got its state before the connection was made, so no signal has reached `follow`
    // yet; this call sets the starting state.
    follow(settings.enabled);

    auto *cancel = new QPushButton(QStringLiteral("Cancelar"), panel());
    cancel->setObjectName(QStringLiteral("goalReminderCancel"));
    cancel->setProperty("flat", true);
    connect(cancel, &QPushButton::clicked, this, &Overlay::finish);
    auto *save = new QPushButton(QStringLiteral("Salvar"), panel());
    save->setObjectName(QStringLiteral("goalReminderSave"));
    save->setDefault(true);
    // The choice is copied into a local before the dialog starts to finish, so what `saved`
    // carries does not depend on the widgets during closing.
    connect(save, &QPushButton::clicked, this, [this] {
        const GoalReminderSettings chosen = this->settings();
        finish();
        emit saved(chosen);
    });
    actionsLayout()->addWidget(cancel);
    actionsLayout()->addWidget(save);
    open(m_enabled);
}

GoalReminderSettings GoalReminderDialog::settings() const
{
    GoalReminderSettings chosen;
    chosen.enabled = m_enabled->isChecked();
    chosen.time = m_time->currentData().toTime();
    // With no current item the combo's data is an invalid variant, which converts to an invalid
    // time; the default replaces it so that callers get a usable hour.
    if (!chosen.time.isValid())
        chosen.time = defaultGoalReminderTime();
    return chosen;
}

} // namespace orvex

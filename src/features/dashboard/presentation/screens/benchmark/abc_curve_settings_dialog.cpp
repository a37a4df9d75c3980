/*
 * Builds a modal form with one percentage field per class and hands the checked shares to a save
 * callback that answers with a future. Enter in a field and the save button both lead to _save,
 * which validates, locks the buttons and waits; success closes the dialog, failure unlocks it and
 * shows the message. The saving flag keeps a second save or Escape from interfering meanwhile, and
 * each way out goes through _close, which reports the result once.
 */
#include "features/dashboard/presentation/screens/benchmark/abc_curve_settings_dialog.h"

#include "core/formatters/number_formatters.h"
#include "core/network/api_failure.h"
#include "core/theme/app_theme.h"
#include "core/theme/text_style.h"
#include "core/ui/brand_buttons.h"
#include "core/ui/flow_layout.h"
#include "features/dashboard/presentation/screens/benchmark/benchmark_fields.h"
#include "features/dashboard/presentation/screens/benchmark/benchmark_settings_form.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvex::detail {

namespace {
constexpr int kPanelPadding = 48; // the panel's left and right margins
} // namespace

AbcCurveSettingsDialog::AbcCurveSettingsDialog(const AbcCurveSettings &settings,
                                               SaveAction onSave,
                                               QWidget *host,
                                               QObject &owner)
    : OverlayDialog(host, kContentWidth + kPanelPadding, owner)
    , m_onSave(std::move(onSave))
    , m_error(new QLabel(panel()))
    , m_cancel(new QPushButton(QStringLiteral("Cancelar"), panel()))
    , m_saveButton(new GradientButton(QStringLiteral("save"), QStringLiteral("Salvar"), panel()))
{
    setObjectName(QStringLiteral("abcSettingsDialog"));
    setTitle(QStringLiteral("Parametros da Curva ABC"));

    auto *intro = new QLabel(
        QStringLiteral(
            "Informe a proporcao de valor de cada classe. A soma precisa fechar em 100%."),
        panel());
    intro->setWordWrap(true);
    intro->setStyleSheet(textStyle(typeSize::body, 400, QColor::fromRgba(brand::slate)));
    bodyLayout()->addWidget(intro);

    auto *fields = new QWidget(panel());
    auto *flow = new FlowLayout(fields, 12);
    flow->setContentsMargins(0, 0, 0, 0);
    const double shares[] = {settings.aPercent,
                             settings.bPercent,
                             settings.cPercent,
                             settings.dPercent,
                             settings.ePercent};
    const char *const levels = "ABCDE";
    for (int i = 0; i < 5; ++i) {
        const QString level = QString(QLatin1Char(levels[i]));
        auto *field =
            new NumberField(QStringLiteral("Classe ") + level, QStringLiteral("%"), fields);
        field->setObjectName(QStringLiteral("abcPercent") + level);
        field->setFixedWidth(kFieldWidth);
        field->setText(formatBrazilianNumber(shares[i], 0));
        // The fields stay enabled during a save, so Enter can still arrive then; _save turns it
        // away itself.
        connect(field->lineEdit(), &QLineEdit::returnPressed, this, &AbcCurveSettingsDialog::_save);
        m_fields[size_t(i)] = field;
        flow->addWidget(field);
    }
    bodyLayout()->addWidget(fields);

    m_error->setObjectName(QStringLiteral("abcSettingsError"));
    m_error->setWordWrap(true);
    m_error->setStyleSheet(textStyle(typeSize::body, 700, QColor::fromRgba(brand::red)));
    // Hidden until there is a message, which is also how errorText tells that there is none.
    m_error->hide();
    bodyLayout()->addWidget(m_error);

    m_cancel->setObjectName(QStringLiteral("abcSettingsCancel"));
    m_cancel->setProperty("flat", true);
    m_cancel->setCursor(Qt::PointingHandCursor);
    m_saveButton->setObjectName(QStringLiteral("abcSettingsSave"));
    m_saveButton->setFixedHeight(44);
    m_saveButton->setMinimumWidth(124);
    actionsLayout()->addWidget(m_cancel);
    actionsLayout()->addWidget(m_saveButton);

    connect(m_cancel, &QPushButton::clicked, this, [this] { _close(false); });
    connect(m_saveButton, &QAbstractButton::clicked, this, &AbcCurveSettingsDialog::_save);
    // Escape is not covered by disabling the buttons, so it checks the flag: closing now would
    // report false for a save that may yet succeed.
    connect(this, &OverlayDialog::escapePressed, this, [this] {
        if (!m_saving)
            _close(false);
    });
}

QString AbcCurveSettingsDialog::errorText() const
{
    // Asks isHidden, not isVisible, so the message is reported even while the dialog itself is not
    // on screen.
    return m_error->isHidden() ? QString() : m_error->text();
}

void AbcCurveSettingsDialog::_save()
{
    if (m_saving)
        return;
    std::array<double, 5> shares{};
    for (size_t i = 0; i < shares.size(); ++i)
        shares[i] = detail::parsePercent(m_fields[i]->text());
    // Refused shares end here, before the callback runs or the buttons lock, and the typed values
    // stay in the fields.
    const std::optional<AbcCurveSettings> settings = detail::validatedAbcShares(shares);
    if (!settings) {
        _setError(kInvalid);
        return;
    }
    // Set before the callback starts, so a repeated Enter finds the flag already up.
    _setSaving(true);
    _setError(QString());
    // With the dialog as context, the continuations run in its thread and are dropped if it is
    // destroyed first. Success leaves the saving flag set, since the dialog is closing; only
    // failure clears it to allow another try.
    callOrFail(m_onSave, *settings)
        .then(this, [this] { _close(true); })
        .onFailed(this, withFailureText(kSaveFailed, [this](const QString &text) {
                      _setSaving(false);
                      _setError(text);
                  }));
}

void AbcCurveSettingsDialog::_setError(const QString &error)
{
    m_error->setText(error);
    // An empty text hides the label, so clearing the error also gives its space back to the
    // layout.
    m_error->setVisible(!error.isEmpty());
}

void AbcCurveSettingsDialog::_setSaving(bool saving)
{
    m_saving = saving;
    m_saveButton->setBusy(saving);
    m_saveButton->setEnabled(!saving);
    m_cancel->setEnabled(!saving);
}

void AbcCurveSettingsDialog::_close(bool saved)
{
    if (m_closed)
        return;
    // Raised before the signal, so a slot that leads back here cannot report a second result.
    m_closed = true;
    emit finished(saved);
    finish();
}

} // namespace orvex::detail

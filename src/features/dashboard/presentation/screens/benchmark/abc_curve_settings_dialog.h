#pragma once

#include "orvex/orvex_app_export.h"

#include "core/ui/overlay_dialog.h"
#include "features/dashboard/domain/operational_benchmark.h"

#include <QFuture>

#include <array>
#include <functional>

class QLabel;
class QPushButton;

namespace orvex {

class GradientButton;

namespace detail {

class NumberField;

// Edits the share of sales of the five ABC classes. Refuses shares that are
// not positive or do not add up to 100; a failed save shows the message in
// red and keeps what was typed.
class ORVEX_APP_EXPORT AbcCurveSettingsDialog : public OverlayDialog
{
    Q_OBJECT
public:
    using SaveAction = std::function<QFuture<void>(const AbcCurveSettings &)>;

    AbcCurveSettingsDialog(const AbcCurveSettings &settings, SaveAction onSave, QWidget *host);

    static constexpr int kFieldWidth = 118;
    static constexpr int kContentWidth = 420;
    static inline const QString kInvalid =
        QStringLiteral("Use valores positivos e soma igual a 100%.");
    static inline const QString kSaveFailed =
        QStringLiteral("Nao foi possivel salvar a Curva ABC.");

    NumberField *field(int index) const { return m_fields.at(size_t(index)); }
    QString errorText() const;
    bool isSaving() const { return m_saving; }

signals:
    void finished(bool saved);

private:
    void _save();
    void _setError(const QString &error);
    void _setSaving(bool saving);
    void _close(bool saved);

    SaveAction m_onSave;
    std::array<NumberField *, 5> m_fields{};
    QLabel *m_error;
    QPushButton *m_cancel;
    GradientButton *m_saveButton;
    bool m_saving = false;
    bool m_closed = false;
};

} // namespace detail
} // namespace orvex

#pragma once

#include "orvex/orvex_app_export.h"

#include "core/ui/overlay_dialog.h"
#include "features/auth/domain/access_scope.h"

#include <QFuture>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace orvex {

class GradientButton;

// Asks for the code the platform sent. It knows nothing of sessions: the
// submit callback gets the code and answers with none (success) or the error
// text to show. A click outside does not close it; Esc acts as "Cancelar".
class ORVEX_APP_EXPORT TwoFactorDialog : public OverlayDialog
{
    Q_OBJECT
public:
    using Submit = std::function<QFuture<std::optional<QString>>(const QString &code)>;

    TwoFactorDialog(const TwoFactorChallenge &challenge, Submit submit, QWidget *host);

    static QString promptFor(const TwoFactorChallenge &challenge);
    bool isBusy() const { return m_busy; }

signals:
    void finished(bool verified);

private:
    void _submit();
    void _setBusy(bool busy);
    void _setError(const QString &error);
    void _close(bool verified);

    Submit m_submit;
    QLineEdit *m_code;
    QLabel *m_error;
    QPushButton *m_cancel;
    GradientButton *m_validate;
    bool m_busy = false;
    bool m_done = false;
};

} // namespace orvex

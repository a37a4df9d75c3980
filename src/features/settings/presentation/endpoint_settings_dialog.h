#pragma once

#include "orvex/orvex_app_export.h"

#include "core/config/endpoint_config.h"
#include "core/ui/overlay_dialog.h"

#include <QFuture>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace orvex {

class GradientButton;

// Points the application at another platform API. Only the platform URL is
// edited; the BI URL of the configuration is written back as it was. A click
// outside or Esc closes it without a result.
class ORVEX_APP_EXPORT EndpointSettingsDialog : public OverlayDialog
{
    Q_OBJECT
public:
    // Stores a configuration; fails when it could not be kept.
    using Save = std::function<QFuture<void>(const EndpointConfig &)>;

    EndpointSettingsDialog(Save save, EndpointConfig config, QWidget *host);

    // Opens a dialog over `host`; gives the saved configuration, or none.
    static QFuture<std::optional<EndpointConfig>>
    ask(Save save, EndpointConfig config, QWidget *host);

    // None when valid; otherwise the message to show.
    static std::optional<QString> _validateOptionalUrl(const QString &text);

    static inline const QString kSaveFailed = QStringLiteral(
        "Nao foi possivel salvar as configuracoes no cofre de senhas do sistema. Tente novamente.");

signals:
    void saved(const orvex::EndpointConfig &config);
    void dismissed();

private:
    void _save();
    void _setBusy(bool busy);
    void _setError(const QString &error);
    void _close(std::optional<EndpointConfig> result);

    Save m_save;
    EndpointConfig m_config;
    QLineEdit *m_url;
    QLabel *m_error;
    QPushButton *m_cancel;
    GradientButton *m_saveButton;
    bool m_busy = false;
    bool m_done = false;
};

} // namespace orvex

#pragma once

#include "orvex/orvex_app_export.h"

#include "core/ui/overlay_dialog.h"
#include "features/dashboard/presentation/desktop/office_tv_mode.h"

#include <QList>

class QCheckBox;
class QPushButton;
class QSpinBox;

namespace orvex {

// "Modo TV": which pages take turns, seconds per page and minutes between
// refreshes, then "Iniciar". Esc, a click outside or "Cancelar" close it.
class ORVEX_APP_EXPORT OfficeTvDialog : public OverlayDialog
{
    Q_OBJECT
public:
    OfficeTvDialog(QWidget *anchor, const OfficeTvSettings &settings, QObject *owner = nullptr);

    OfficeTvSettings settings() const;

signals:
    void startRequested(const OfficeTvSettings &settings);

private:
    void updateStartButton();

    QList<QCheckBox *> m_pages;
    QSpinBox *m_rotate = nullptr;
    QSpinBox *m_refresh = nullptr;
    QPushButton *m_start = nullptr;
};

} // namespace orvex

/*
 * Lets the user choose the pages, the rotation time and the refresh interval of the TV mode. The
 * constructor fills the fields from the given settings and opens the dialog; "Iniciar" reads them
 * back and emits `startRequested`. The start button follows the page boxes, so it cannot be
 * pressed with no page chosen. Neither storing the settings nor starting the mode happens here.
 */
#include "features/dashboard/presentation/desktop/office_tv_dialog.h"

#include "features/dashboard/presentation/navigation/dashboard_pages.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace orvex {

namespace {

constexpr int kDialogWidth = 460;
constexpr int kFieldHeight = 40;

} // namespace

OfficeTvDialog::OfficeTvDialog(QWidget *anchor, const OfficeTvSettings &settings, QObject &owner)
    : OverlayDialog(anchor, kDialogWidth, owner)
{
    setObjectName(QStringLiteral("officeTvDialog"));
    setDismissible(true);
    setTitle(QStringLiteral("Modo TV"));

    auto *intro = new QLabel(QStringLiteral("Tela cheia para a TV do escritorio: as paginas "
                                            "escolhidas se revezam e os dados se atualizam "
                                            "sozinhos. Qualquer tecla ou clique sai do modo."),
                             panel());
    intro->setWordWrap(true);
    intro->setTextFormat(Qt::PlainText);
    bodyLayout()->addWidget(intro);

    auto *pagesTitle = new QLabel(QStringLiteral("Paginas"), panel());
    pagesTitle->setStyleSheet(QStringLiteral("font-weight: 700;"));
    bodyLayout()->addWidget(pagesTitle);
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(16);
    const QList<DashboardPage> &pages = dashboardPages();
    // Boxes fill two columns row by row: position 3 goes to row 1, column 1. They are also kept in
    // registry order, which becomes the order of the pages in `settings()`.
    for (int position = 0; position < pages.size(); ++position) {
        const DashboardPage &page = pages.at(position);
        auto *box = new QCheckBox(page.title, panel());
        box->setObjectName(QStringLiteral("tvPage%1").arg(int(page.id)));
        // Set before the signal is connected. The other way round, a ticked box would call
        // `updateStartButton` while `m_start` is still null.
        box->setChecked(settings.pages.contains(page.id));
        connect(box, &QCheckBox::toggled, this, &OfficeTvDialog::updateStartButton);
        grid->addWidget(box, position / 2, position % 2);
        m_pages.append({page.id, box});
    }
    bodyLayout()->addLayout(grid);

    auto *form = new QFormLayout;
    m_rotate = new QSpinBox(panel());
    m_rotate->setObjectName(QStringLiteral("tvRotateSeconds"));
    // The range has to come before the value: a spin box starts at 0 to 99 and would cut a larger
    // value down to 99.
    m_rotate->setRange(OfficeTvSettings::kMinRotateSeconds, OfficeTvSettings::kMaxRotateSeconds);
    m_rotate->setSuffix(QStringLiteral(" s"));
    m_rotate->setValue(settings.rotateSeconds);
    m_refresh = new QSpinBox(panel());
    m_refresh->setObjectName(QStringLiteral("tvRefreshMinutes"));
    m_refresh->setRange(OfficeTvSettings::kMinRefreshMinutes, OfficeTvSettings::kMaxRefreshMinutes);
    m_refresh->setSuffix(QStringLiteral(" min"));
    m_refresh->setValue(settings.refreshMinutes);
    // As tall as the buttons below; the style keeps drawing the step arrows.
    for (QSpinBox *box : {m_rotate, m_refresh})
        box->setMinimumHeight(kFieldHeight);
    form->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    form->addRow(QStringLiteral("Trocar de pagina a cada"), m_rotate);
    form->addRow(QStringLiteral("Atualizar os dados a cada"), m_refresh);
    bodyLayout()->addLayout(form);

    auto *cancel = new QPushButton(QStringLiteral("Cancelar"), panel());
    cancel->setObjectName(QStringLiteral("tvCancel"));
    cancel->setProperty("flat", true);
    connect(cancel, &QPushButton::clicked, this, &Overlay::finish);
    m_start = new QPushButton(QStringLiteral("Iniciar"), panel());
    m_start->setObjectName(QStringLiteral("tvStart"));
    m_start->setDefault(true);
    // The values are copied before the dialog starts to finish, and the signal goes out
    // afterwards, so whoever starts the TV mode does so once closing is under way.
    connect(m_start, &QPushButton::clicked, this, [this] {
        const OfficeTvSettings chosen = this->settings();
        finish();
        emit startRequested(chosen);
    });
    actionsLayout()->addWidget(cancel);
    actionsLayout()->addWidget(m_start);
    // The boxes were filled without a signal, so the button's first state has to be worked out
    // here, after it exists.
    updateStartButton();
    open(m_start);
}

OfficeTvSettings OfficeTvDialog::settings() const
{
    OfficeTvSettings chosen;
    // Drops any pages a new settings object starts with; otherwise unticked pages could come back
    // through the defaults.
    chosen.pages.clear();
    for (const auto &[page, box] : m_pages) {
        if (box->isChecked())
            chosen.pages.append(page);
    }
    chosen.rotateSeconds = m_rotate->value();
    chosen.refreshMinutes = m_refresh->value();
    return chosen;
}

// One ticked box is enough. It runs on every toggle and looks at all the boxes again, so there is
// no count to keep in step.
void OfficeTvDialog::updateStartButton()
{
    bool any = false;
    for (const auto &entry : m_pages)
        any = any || entry.second->isChecked();
    m_start->setEnabled(any);
}

} // namespace orvex

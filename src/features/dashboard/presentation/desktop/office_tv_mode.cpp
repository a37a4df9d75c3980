/*
 * Shows chosen dashboard pages full screen, one after another, and reloads their data at
 * intervals. `start` shows the first page, starts a heartbeat and asks for data; from then on
 * `beat` compares the clock with two deadlines, one for the next page and one for the next
 * refresh. A finished load replaces the data in the shared context and rebuilds the current page,
 * while a failed one only changes the stamp. A key press or a mouse click in the window ends the
 * mode through `leave`. The settings are read and written here as well, with bad stored values
 * replaced on reading.
 */
#include "features/dashboard/presentation/desktop/office_tv_mode.h"

#include "core/theme/app_theme.h"
#include "core/ui/gradient_scaffold.h"
#include "features/dashboard/presentation/dashboard_backdrop.h"
#include "features/dashboard/presentation/header/header_texts.h"
#include "features/dashboard/presentation/navigation/dashboard_content.h"
#include "features/dashboard/presentation/navigation/dashboard_pages.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QSettings>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace orvex {

namespace {

const QString kPagesKey = QStringLiteral("modoTv/paginas");
const QString kRotateKey = QStringLiteral("modoTv/segundosPorPagina");
const QString kRefreshKey = QStringLiteral("modoTv/minutosEntreAtualizacoes");

QString stampStyle(bool stale)
{
    return QStringLiteral("QLabel { background: %1; color: %2; border-radius: 14px; "
                          "padding: 6px 14px; font-weight: 700; }")
        .arg(stale ? cssColor(brand::amber) : cssColor(brand::darkTeal, 0.85),
             stale ? cssColor(brand::text) : QStringLiteral("white"));
}

} // namespace

QList<DashboardPageId> OfficeTvSettings::defaultPages()
{
    QList<DashboardPageId> pages;
    for (const DashboardPage &page : dashboardPages()) {
        if (page.officeTvDefault)
            pages.append(page.id);
    }
    return pages;
}

// Without a stored page list the defaults stay. A stored one is reduced to known page ids and put
// in registry order, each page once: if 1 and 3 are pages listed in that order, "3,x,3,1" gives 1
// and 3.
OfficeTvSettings OfficeTvSettings::load(QSettings &settings)
{
    OfficeTvSettings loaded;
    if (settings.contains(kPagesKey)) {
        QList<int> values;
        for (const QString &text :
             settings.value(kPagesKey).toString().split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            bool ok = false;
            const int value = text.trimmed().toInt(&ok);
            if (ok && isDashboardPageId(value))
                values.append(value);
        }
        loaded.pages.clear();
        for (const DashboardPage &page : dashboardPages()) {
            if (values.contains(int(page.id)))
                loaded.pages.append(page.id);
        }
    }
    // A list with nothing usable in it, such as an empty one, turns into all the pages, so the
    // mode has something to show.
    if (loaded.pages.isEmpty()) {
        for (const DashboardPage &page : dashboardPages())
            loaded.pages.append(page.id);
    }
    // Text that is not a number converts to 0, which the clamp then raises to the minimum if that
    // is higher. Later code can rely on both intervals being within their limits.
    loaded.rotateSeconds = std::clamp(settings.value(kRotateKey, loaded.rotateSeconds).toInt(),
                                      kMinRotateSeconds,
                                      kMaxRotateSeconds);
    loaded.refreshMinutes = std::clamp(settings.value(kRefreshKey, loaded.refreshMinutes).toInt(),
                                       kMinRefreshMinutes,
                                       kMaxRefreshMinutes);
    return loaded;
}

// Pages are stored as the numbers of their enum values, for example "1,3". Renumbering the enum
// would change the meaning of settings already saved.
void OfficeTvSettings::save(QSettings &settings) const
{
    QStringList texts;
    for (const DashboardPageId page : pages)
        texts.append(QString::number(int(page)));
    settings.setValue(kPagesKey, texts.join(QLatin1Char(',')));
    settings.setValue(kRotateKey, rotateSeconds);
    settings.setValue(kRefreshKey, refreshMinutes);
    settings.sync();
}

OfficeTvMode::OfficeTvMode(DashboardPageContext context,
                           OfficeTvSettings settings,
                           Loader loader,
                           const Clock &clock,
                           std::chrono::milliseconds heartbeat,
                           QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_context(std::move(context))
    , m_settings(std::move(settings))
    , m_loader(std::move(loader))
    , m_clock(clock)
    , m_heartbeat(new QTimer(this))
{
    setObjectName(QStringLiteral("officeTvMode"));
    setWindowTitle(QStringLiteral("Solvane Orvex BI - Modo TV"));
    // Closing the window also destroys it, so nobody should keep a plain pointer to it after
    // `leave`.
    setAttribute(Qt::WA_DeleteOnClose);
    // Keeps the page list from being empty, which `currentPage` and the modulo in `beat` depend
    // on.
    if (m_settings.pages.isEmpty())
        m_settings.pages = {dashboardPages().constFirst().id};

    auto *top = new QWidget;
    top->setObjectName(QStringLiteral("tvTopBar"));
    auto *row = new QHBoxLayout(top);
    row->setContentsMargins(28, 18, 28, 6);
    m_title = new QLabel(top);
    m_title->setObjectName(QStringLiteral("tvTitle"));
    m_title->setTextFormat(Qt::PlainText);
    m_title->setFont(AppTheme::font(22, QFont::Bold));
    m_title->setStyleSheet(QStringLiteral("color: %1;").arg(cssColor(brand::darkTeal)));
    m_stamp = new QLabel(top);
    m_stamp->setObjectName(QStringLiteral("tvStamp"));
    m_stamp->setTextFormat(Qt::PlainText);
    row->addWidget(m_title, 1);
    row->addWidget(m_stamp, 0, Qt::AlignVCenter);

    m_body = new QWidget;
    auto *bodyLayout = new QVBoxLayout(m_body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);

    auto *column = new QWidget;
    auto *columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    columnLayout->setSpacing(0);
    columnLayout->addWidget(top);
    columnLayout->addWidget(m_body, 1);
    auto *scaffold = new GradientScaffold(column);
    scaffold->setBackdrop(new detail::OrvexDashboardBackdrop);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scaffold);

    m_heartbeat->setInterval(heartbeat);
    connect(m_heartbeat, &QTimer::timeout, this, &OfficeTvMode::beat);
    // The filter sits on the application because a child widget, such as a chart or a table, may
    // consume a key or click before it reaches this window's own handlers.
    qApp->installEventFilter(this);
    updateStamp();
}

OfficeTvMode::~OfficeTvMode()
{
    // Covers destruction without `leave`; if the filter is already gone, the call does nothing.
    qApp->removeEventFilter(this);
}

// `showPage` and `refresh` set the two deadlines that `beat` reads. The timer cannot fire before
// control returns to the event loop, so both are in place by the first beat.
void OfficeTvMode::start()
{
    showPage(0);
    showFullScreen();
    raise();
    activateWindow();
    m_heartbeat->start();
    refresh();
}

void OfficeTvMode::leave()
{
    // One key press can arrive here through the filter and again through a handler; the flag makes
    // `left` go out once. The signal comes before `close`, while the window is still whole for its
    // receivers.
    if (m_left)
        return;
    m_left = true;
    m_heartbeat->stop();
    qApp->removeEventFilter(this);
    emit left();
    close();
}

DashboardPageId OfficeTvMode::currentPage() const
{
    return m_settings.pages.at(m_slot);
}

QString OfficeTvMode::stampText() const
{
    return m_stamp->text();
}

// The heartbeat only samples the clock, so a page changes on the first beat at or after its
// deadline. With three pages, slot 2 is followed by slot 0; a single page is not rebuilt for
// nothing.
void OfficeTvMode::beat()
{
    const QDateTime now = m_clock.now();
    if (now >= m_nextRotation && m_settings.pages.size() > 1)
        showPage((m_slot + 1) % m_settings.pages.size());
    if (now >= m_nextRefresh)
        refresh();
}

void OfficeTvMode::showPage(int slot)
{
    m_slot = slot;
    // The deadline starts again on every call, including the one after a refresh, so a page
    // rebuilt with new data gets a full turn.
    m_nextRotation = m_clock.now().addSecs(m_settings.rotateSeconds);
    const DashboardPageId page = currentPage();
    m_title->setText(
        QStringLiteral("%1  ·  %2")
            .arg(dashboardPage(page).title,
                 header::detail::formatPeriod(m_context.startDate, m_context.endDate)));
    // The old content lives on until the event loop deletes it. Hiding it frees its room in the
    // layout, and clearing its name makes a search for "tvContent" find only the new one.
    if (m_content) {
        m_content->setObjectName(QString());
        m_content->hide();
        m_content->deleteLater();
    }
    m_content = new DashboardContent(m_context, page, {}, m_body);
    m_content->setObjectName(QStringLiteral("tvContent"));
    m_body->layout()->addWidget(m_content);
}

void OfficeTvMode::refresh()
{
    // Set before the checks below, so a load still running costs one skipped turn instead of a new
    // attempt on every beat. A failed load likewise waits for this deadline: with 5 minutes, a
    // refresh at 12:00 is followed by one at 12:05. The cast makes the multiplication 64-bit.
    m_nextRefresh = m_clock.now().addSecs(qint64(m_settings.refreshMinutes) * 60);
    if (m_refreshing || !m_loader)
        return;
    m_refreshing = true;
    ++m_refreshes;
    // Passing `this` as context runs the handlers in the window's thread and keeps them from
    // running once the window is destroyed.
    m_loader()
        .then(this,
              [this](DashboardData data) {
                  m_refreshing = false;
                  // A new snapshot replaces the pointer and the old data is not modified, so
                  // whatever still holds it can go on reading it.
                  m_context.data = std::make_shared<const DashboardData>(std::move(data));
                  m_updatedAt = m_clock.now();
                  m_stale = false;
                  updateStamp();
                  // Existing content is not told about the new data; rebuilding the same slot is
                  // what brings it on screen.
                  showPage(m_slot);
              })
        .onFailed(this, [this] {
            // The last data stays on screen; the stamp says it is not fresh.
            m_refreshing = false;
            m_stale = true;
            updateStamp();
        });
}

void OfficeTvMode::updateStamp()
{
    // The time shown is that of the last successful load, even after a failure: loaded at 14:05
    // and failed at 14:10, it still says 14:05 but in the stale colours and with a tooltip. Before
    // any success, the text tells a failed first load from one still under way.
    if (m_updatedAt) {
        m_stamp->setText(
            QStringLiteral("Atualizado às %1").arg(m_updatedAt->toString(QStringLiteral("HH:mm"))));
    } else {
        m_stamp->setText(m_stale ? QStringLiteral("Nao foi possivel atualizar")
                                 : QStringLiteral("Atualizando..."));
    }
    m_stamp->setToolTip(m_stale ? QStringLiteral("A ultima atualizacao falhou; os dados "
                                                 "mostrados sao os anteriores.")
                                : QString());
    m_stamp->setStyleSheet(stampStyle(m_stale));
}

bool OfficeTvMode::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress || type == QEvent::MouseButtonPress) {
        auto *widget = qobject_cast<QWidget *>(watched);
        // The filter sees events for the whole application, so those of other windows are let
        // through. Objects that are not widgets give a null cast and pass as well.
        if (widget && widget->window() == this) {
            leave();
            // Consumes the event, so the key or click that ends the mode does not also act on the
            // widget under it.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Handles key events that come straight to this handler without passing the filter; the guard in
// `leave` makes a second call harmless.
void OfficeTvMode::keyPressEvent(QKeyEvent *event)
{
    event->accept();
    leave();
}

void OfficeTvMode::mousePressEvent(QMouseEvent *)
{
    leave();
}

} // namespace orvex

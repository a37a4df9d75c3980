#pragma once

#include "orvex/orvex_app_export.h"

#include "core/platform/clock.h"
#include "features/dashboard/domain/dashboard_data.h"
#include "features/dashboard/presentation/dashboard_page_context.h"

#include <QDateTime>
#include <QFuture>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <chrono>
#include <functional>
#include <optional>

class QLabel;
class QSettings;
class QTimer;

namespace orvex {

class DashboardContent;

// What the office screen shows and how often: the pages that take turns, the
// seconds each stays and the minutes between data refreshes. Kept between runs.
struct ORVEX_APP_EXPORT OfficeTvSettings
{
    QList<int> pages{0, 1, 2, 3, 4};
    int rotateSeconds = 30;
    int refreshMinutes = 5;

    static constexpr int kMinRotateSeconds = 5;
    static constexpr int kMaxRotateSeconds = 3600;
    static constexpr int kMinRefreshMinutes = 1;
    static constexpr int kMaxRefreshMinutes = 240;

    // Values out of range are brought back into it; no page at all means all pages.
    static OfficeTvSettings load(QSettings &settings);
    void save(QSettings &settings) const;
    bool operator==(const OfficeTvSettings &) const = default;
};

// The office-screen mode: a full-screen window showing the chosen pages in
// turn, refreshing the data every few minutes, with a small "Atualizado às
// HH:MM" stamp that turns amber when a refresh fails (the last data stays on
// screen). Any key or click leaves it. Time is read from the given clock on
// every heartbeat, so tests move a manual clock instead of waiting.
class ORVEX_APP_EXPORT OfficeTvMode : public QWidget
{
    Q_OBJECT
public:
    using Loader = std::function<QFuture<DashboardData>()>;

    OfficeTvMode(DashboardPageContext context,
                 OfficeTvSettings settings,
                 Loader loader,
                 const Clock &clock,
                 std::chrono::milliseconds heartbeat = std::chrono::seconds(1),
                 QWidget *parent = nullptr);
    ~OfficeTvMode() override;

    // Full screen, first chosen page, first refresh at once.
    void start();
    // Closes the window; emits left() once.
    void leave();

    int currentPage() const;
    QString stampText() const;
    bool stampStale() const { return m_stale; }
    int refreshCount() const { return m_refreshes; }

signals:
    void left();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void beat();
    void showPage(int slot);
    void refresh();
    void updateStamp();

    DashboardPageContext m_context;
    OfficeTvSettings m_settings;
    Loader m_loader;
    const Clock &m_clock;
    QTimer *m_heartbeat;
    int m_slot = 0;
    QDateTime m_nextRotation;
    QDateTime m_nextRefresh;
    std::optional<QDateTime> m_updatedAt;
    bool m_stale = false;
    bool m_refreshing = false;
    bool m_left = false;
    int m_refreshes = 0;
    QLabel *m_title = nullptr;
    QLabel *m_stamp = nullptr;
    QWidget *m_body = nullptr;
    QPointer<DashboardContent> m_content;
};

} // namespace orvex

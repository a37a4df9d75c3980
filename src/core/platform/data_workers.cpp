#include "core/platform/data_workers.h"

#include <QThread>
#include <QThreadPool>

#include <algorithm>

namespace orvex {

QThreadPool &dataWorkers()
{
    // Destroyed at exit like Qt's own pool: it waits for the jobs in hand.
    static QThreadPool pool;
    static const bool configured = [] {
        pool.setObjectName(QStringLiteral("orvexDataWorkers"));
        // One core stays with the UI thread (and the painting it hands out).
        pool.setMaxThreadCount(std::max(1, QThread::idealThreadCount() - 1));
        return true;
    }();
    Q_UNUSED(configured);
    return pool;
}

} // namespace orvex

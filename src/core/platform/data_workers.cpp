#include "core/platform/data_workers.h"

#include <QThread>
#include <QThreadPool>

#include <algorithm>

namespace orvex {

namespace {

class DataWorkerPool final : public QThreadPool
{
public:
    DataWorkerPool()
    {
        setObjectName(QStringLiteral("orvexDataWorkers"));
        // One core stays with the UI thread (and the painting it hands out).
        setMaxThreadCount(std::max(1, QThread::idealThreadCount() - 1));
    }
};

} // namespace

QThreadPool &dataWorkers()
{
    // Destroyed at exit like Qt's own pool: it waits for the jobs in hand.
    static DataWorkerPool pool;
    return pool;
}

} // namespace orvex

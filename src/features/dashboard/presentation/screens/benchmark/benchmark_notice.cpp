/*
 * Shows a short message at the foot of a widget's window as a child label that is deleted after a
 * fixed time. The label's object name is the only record of a shown notice: the show function
 * looks it up to remove the previous one, and the read function looks it up to return its text.
 */
#include "features/dashboard/presentation/screens/benchmark/benchmark_notice.h"

#include "core/theme/app_theme.h"
#include "core/theme/text_style.h"

#include <QLabel>
#include <QTimer>

namespace orvex {

namespace {

constexpr int kDurationMs = 4000;
const char *const kObjectName = "benchmarkNotice";

} // namespace

void showBenchmarkNotice(QWidget *anchor, const QString &message)
{
    if (!anchor)
        return;
    QWidget *window = anchor->window();
    // One notice per window: a new one replaces the one shown.
    delete window->findChild<QLabel *>(QString::fromLatin1(kObjectName),
                                       Qt::FindDirectChildrenOnly);
    auto *notice = new QLabel(message, window);
    notice->setObjectName(QString::fromLatin1(kObjectName));
    notice->setWordWrap(true);
    notice->setAlignment(Qt::AlignCenter);
    notice->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; border-radius: 10px;"
                                         " padding: 12px 18px; }")
                              .arg(cssColor(brand::ink), cssColor(brand::surface)));
    // A 400 px window gives a 368 px notice; a 1200 px window stops at 560.
    const int width = qMin(560, window->width() - 32);
    notice->setFixedWidth(width);
    notice->adjustSize();
    notice->move((window->width() - width) / 2, window->height() - notice->height() - 24);
    notice->show();
    notice->raise();
    // The label is the timer's context, so the call is dropped if a newer notice deletes it first.
    QTimer::singleShot(kDurationMs, notice, &QObject::deleteLater);
}

QString currentBenchmarkNotice(QWidget *anchor)
{
    if (!anchor)
        return {};
    const auto *notice = anchor->window()->findChild<QLabel *>(QString::fromLatin1(kObjectName),
                                                               Qt::FindDirectChildrenOnly);
    return notice ? notice->text() : QString();
}

} // namespace orvex

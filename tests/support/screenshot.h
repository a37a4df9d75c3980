#pragma once

#include <QDir>
#include <QPixmap>
#include <QString>
#include <QWidget>

namespace orvex::test {

// Saves `<name>.png` of the widget into $ORVEX_SCREENSHOT_DIR when it is set.
inline void saveScreenshot(QWidget *widget, const QString &name)
{
    const QString dir = qEnvironmentVariable("ORVEX_SCREENSHOT_DIR");
    if (dir.isEmpty() || !widget)
        return;
    QDir().mkpath(dir);
    widget->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

} // namespace orvex::test

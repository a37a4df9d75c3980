#pragma once

#include <QDirIterator>
#include <QFile>
#include <QString>

namespace orvex::test {

// Calls `use` with the text of every C++ source and header under `folder` of
// the source tree ("/src", "/tests").
template<typename Use> void forEachSourceText(const char *folder, Use use)
{
    QDirIterator files(QStringLiteral(ORVEX_SOURCE_DIR) + QLatin1String(folder),
                       {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                       QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (file.open(QIODevice::ReadOnly))
            use(QString::fromUtf8(file.readAll()));
    }
}

} // namespace orvex::test

#pragma once

#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QStandardPaths>
#include <QString>

namespace orvex::test {

// Tests hand files to the machine's own tools (python3, pdftotext, the
// stand-in). A Windows test program run under Wine starts them as Linux
// programs: they need the Unix path of a file and are found by their Unix
// path. Elsewhere both functions give back what they are given.

namespace detail {

// Wine's kernel32 converts a Windows path to the Unix one; Windows' has no such export.
inline char *wineUnixFileName(const wchar_t *path)
{
#ifdef Q_OS_WIN
    using ToUnix = char *(*)(const wchar_t *);
    static const auto toUnix = reinterpret_cast<ToUnix>(
        QLibrary(QStringLiteral("kernel32")).resolve("wine_get_unix_file_name"));
    return toUnix ? toUnix(path) : nullptr;
#else
    Q_UNUSED(path);
    return nullptr;
#endif
}

inline void freeWineBuffer(char *buffer)
{
#ifdef Q_OS_WIN
    // Allocated on the process heap.
    using ProcessHeap = void *(*)();
    using HeapFree = int (*)(void *, unsigned long, void *);
    QLibrary kernel32(QStringLiteral("kernel32"));
    const auto heap = reinterpret_cast<ProcessHeap>(kernel32.resolve("GetProcessHeap"));
    const auto release = reinterpret_cast<HeapFree>(kernel32.resolve("HeapFree"));
    if (heap && release)
        release(heap(), 0, buffer);
#else
    Q_UNUSED(buffer);
#endif
}

inline bool underWine()
{
#ifdef Q_OS_WIN
    static const bool wine =
        QLibrary(QStringLiteral("kernel32")).resolve("wine_get_unix_file_name") != nullptr;
    return wine;
#else
    return false;
#endif
}

} // namespace detail

// The path under which the machine's own tools find the file at `path`.
inline QString hostPath(const QString &path)
{
    if (!detail::underWine())
        return path;
    const std::wstring native =
        QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()).toStdWString();
    char *unixPath = detail::wineUnixFileName(native.c_str());
    if (!unixPath)
        return path;
    const QString result = QString::fromUtf8(unixPath);
    detail::freeWineBuffer(unixPath);
    return result;
}

// The machine's tool `name`, or an empty text when it has none.
inline QString hostProgram(const QString &name)
{
    if (!detail::underWine())
        return QStandardPaths::findExecutable(name);
    // A Linux program without the .exe a Windows search looks for; "/usr/bin"
    // is on the drive Wine maps to the Unix root, as the tests' own folders are.
    for (const QString &folder : {QStringLiteral("/usr/local/bin"), QStringLiteral("/usr/bin")}) {
        const QFileInfo program(folder + QLatin1Char('/') + name);
        if (program.isFile())
            return program.absoluteFilePath();
    }
    return {};
}

} // namespace orvex::test

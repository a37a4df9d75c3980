#pragma once

#include "support/host_process.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QString>

namespace orvex::test {

// The Python that has Debian's python3-openpyxl: the system one, not a
// version manager's shim that may come first on PATH.
inline QString openpyxlPython()
{
    const QString system = QStringLiteral("/usr/bin/python3");
    return QFile::exists(system) ? system : hostProgram(QStringLiteral("python3"));
}

// Every sheet of the .xlsx at `path`, read by openpyxl: sheet title -> rows ->
// cells, each {"value": ..., "format": number format}. Numbers stay numbers,
// dates become ISO dates. Empty when the workbook cannot be read.
inline QJsonObject readWorkbook(const QString &path)
{
    const QString script = QStringLiteral(R"(
import json, sys, datetime, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
out = {}
for sheet in book.worksheets:
    rows = []
    for row in sheet.iter_rows():
        cells = []
        for cell in row:
            value = cell.value
            if isinstance(value, datetime.datetime):
                value = value.date().isoformat()
            cells.append({"value": value, "format": cell.number_format})
        rows.append(cells)
    out[sheet.title] = rows
print(json.dumps(out))
)");
    HostProcess python;
    python.start(openpyxlPython(), {QStringLiteral("-c"), script, hostPath(path)});
    if (!python.waitForFinished(30'000) || python.exitCode() != 0)
        return {};
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

} // namespace orvex::test

/*
 * Builds the file name offered for an export and the message shown when saving it fails. The name
 * joins a page slug and two ISO dates; the slug is inserted as given, so callers pass it through
 * the slug function first.
 */
#include "core/export/export_table.h"

#include <QDir>
#include <QFileInfo>

namespace orvex {

QString exportFileSlug(const QString &text)
{
    // Letters without their accents, lower case, words joined by "-".
    const QString plain = text.normalized(QString::NormalizationForm_KD);
    QString slug;
    bool pendingDash = false;
    for (const QChar c : plain) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        if (c.isLetterOrNumber() && c.unicode() < 128) {
            // A run of other characters leaves one dash, written only before a following letter or
            // digit: "Visão  Geral!" gives "visao-geral". Text without ASCII letters or digits
            // gives an empty slug.
            if (pendingDash && !slug.isEmpty())
                slug.append(QLatin1Char('-'));
            pendingDash = false;
            slug.append(c.toLower());
        } else {
            pendingDash = true;
        }
    }
    return slug;
}

QString exportFileName(const QString &pageSlug, QDate start, QDate end, const QString &extension)
{
    return QStringLiteral("orvex-%1-%2_a_%3.%4")
        .arg(pageSlug, start.toString(Qt::ISODate), end.toString(Qt::ISODate), extension);
}

QString exportWriteFailure(const QString &path)
{
    const QFileInfo info(path);
    return QStringLiteral("Nao foi possivel salvar \"%1\" em %2. Verifique se a pasta existe e "
                          "permite gravacao e tente novamente.")
        .arg(info.fileName(), QDir::toNativeSeparators(info.absolutePath()));
}

} // namespace orvex

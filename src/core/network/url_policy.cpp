/*
 * Sorts an address into the first problem that applies, or none, before a credential is sent to
 * it. The text overloads trim and parse strictly, then share the QUrl checks; the base URL check
 * builds on the credential check.
 */
#include "core/network/url_policy.h"

#include <QHostAddress>

namespace orvex {

bool isLoopbackHost(const QString &host)
{
    QString name = host.trimmed().toLower();
    // A trailing dot marks a fully qualified name: "LOCALHOST." becomes "localhost" here and
    // matches below.
    if (name.endsWith(QLatin1Char('.')))
        name.chop(1);
    if (name == QLatin1String("localhost"))
        return true;
    if (name.startsWith(QLatin1Char('[')) && name.endsWith(QLatin1Char(']')))
        name = name.mid(1, name.size() - 2);
    // Only literal addresses: a name other than localhost may resolve anywhere.
    const QHostAddress address(name);
    return !address.isNull() && address.isLoopback();
}

UrlProblem credentialUrlProblem(const QUrl &url)
{
    if (!url.isValid() || url.isRelative() || url.host().isEmpty())
        return UrlProblem::invalid;
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return UrlProblem::scheme;
    if (!url.userInfo().isEmpty() || url.authority().contains(QLatin1Char('@')))
        return UrlProblem::userInfo;
    if (scheme == QLatin1String("http") && !isLoopbackHost(url.host()))
        return UrlProblem::clearText;
    return UrlProblem::none;
}

UrlProblem credentialUrlProblem(const QString &url)
{
    return credentialUrlProblem(QUrl(url.trimmed(), QUrl::StrictMode));
}

UrlProblem baseUrlProblem(const QUrl &url)
{
    const UrlProblem problem = credentialUrlProblem(url);
    if (problem == UrlProblem::none || problem == UrlProblem::clearText) {
        if (url.hasQuery() || url.hasFragment())
            return UrlProblem::queryOrFragment;
    }
    return problem;
}

UrlProblem baseUrlProblem(const QString &url)
{
    return baseUrlProblem(QUrl(url.trimmed(), QUrl::StrictMode));
}

} // namespace orvex

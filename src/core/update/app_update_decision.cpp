/*
 * Reads an update decision and its optional package from JSON, and judges whether the package's
 * address may be used for a download. Parsing does not reject an object over missing or mistyped
 * fields: they become empty text, false or an unset optional. The address is kept as received and
 * is checked only when hasDownloadUrl() is asked.
 */
#include "core/update/app_update_decision.h"

#include "core/json/json_text.h"
#include "core/network/url_policy.h"
#include "core/platform/url_opener.h"

#include <QUrl>

#include <cmath>

namespace orvex {

namespace {

QString textOrEmpty(const json::Object &object, std::string_view key)
{
    // A missing key and a JSON null both give empty text; other values are taken in their text
    // form.
    const json::Value *value = json::findExact(object, key);
    return value && !value->is_null() ? json::textForm(*value) : QString();
}

bool isTrue(const json::Object &object, std::string_view key)
{
    const json::Value *value = json::findExact(object, key);
    // Only a JSON true counts: the string "true" or the number 1 reads as false, so neither can
    // force an update.
    return value && value->is_bool() && value->get_bool();
}

std::optional<qint64> buildNumberOf(const json::Value *value)
{
    if (!value)
        return std::nullopt;
    if (const auto number = json::numberOf(*value)) {
        // Converting a double outside the range of qint64 is undefined, and that range ends near
        // 9.22e18, so the limit stays just below it. Infinities and NaN are refused too.
        if (!std::isfinite(*number) || std::fabs(*number) > 9.0e18)
            return std::nullopt;
        // Fractions are cut towards zero: 45.9 becomes 45.
        return qint64(std::trunc(*number));
    }
    bool ok = false;
    // Text must be a whole decimal number once trimmed: " 45 " gives 45, "45b" gives no build
    // number.
    const qint64 parsed = json::textForm(*value).trimmed().toLongLong(&ok, 10);
    return ok ? std::optional(parsed) : std::nullopt;
}

} // namespace

AppUpdatePackage AppUpdatePackage::fromJson(const json::Object &object)
{
    AppUpdatePackage package;
    package.version = textOrEmpty(object, "version");
    package.downloadUrl = textOrEmpty(object, "downloadUrl");
    package.buildNumber = buildNumberOf(json::findExact(object, "buildNumber"));
    const json::Value *notes = json::findExact(object, "releaseNotes");
    // Unset notes differ from empty ones: only unset notes make the dialog fall back to the
    // decision's message.
    if (notes && !notes->is_null())
        package.releaseNotes = json::textForm(*notes);
    return package;
}

AppUpdateDecision AppUpdateDecision::fromJson(const json::Object &object)
{
    AppUpdateDecision decision;
    decision.status = textOrEmpty(object, "status");
    decision.updateAvailable = isTrue(object, "updateAvailable");
    decision.forceUpdate = isTrue(object, "forceUpdate");
    decision.message = textOrEmpty(object, "message");
    const json::Value *latest = json::findExact(object, "latest");
    // Anything but an object leaves the package unset, and hasDownloadUrl() is then false.
    if (latest && latest->is_object())
        decision.latest = AppUpdatePackage::fromJson(latest->get_object());
    return decision;
}

bool AppUpdateDecision::hasDownloadUrl() const
{
    if (!latest)
        return false;
    // Trimmed and parsed strictly, just as the dialog does before opening it, so the address
    // checked is the address opened.
    const QString url = latest->downloadUrl.trimmed();
    // The installer runs with the user's rights: it must not come over clear text.
    const QUrl address(url, QUrl::StrictMode);
    // All three tests must pass: text is present, the opener accepts it as a web address, and the
    // URL policy reports no problem.
    return !url.isEmpty() && UrlOpener::isWebAddress(address) &&
           credentialUrlProblem(address) == UrlProblem::none;
}

QDebug operator<<(QDebug debug, const AppUpdatePackage &package)
{
    // Restores the caller's stream settings on return, since nospace() would otherwise stay in
    // force for later output.
    QDebugStateSaver saver(debug);
    debug.nospace() << "AppUpdatePackage(" << package.version << ", " << package.downloadUrl
                    << ", build=";
    if (package.buildNumber)
        debug << *package.buildNumber;
    else
        debug << "none";
    debug << ", notes=" << package.releaseNotes.value_or(QStringLiteral("<none>")) << ')';
    return debug;
}

QDebug operator<<(QDebug debug, const AppUpdateDecision &decision)
{
    QDebugStateSaver saver(debug);
    debug.nospace() << "AppUpdateDecision(" << decision.status
                    << ", available=" << decision.updateAvailable
                    << ", force=" << decision.forceUpdate << ", " << decision.message << ", ";
    // The package is written by its own operator, nested inside the decision's parentheses.
    if (decision.latest)
        debug << *decision.latest;
    else
        debug << "no package";
    debug << ')';
    return debug;
}

} // namespace orvex

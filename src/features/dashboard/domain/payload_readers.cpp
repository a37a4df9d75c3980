/*
 * Turns loosely typed JSON members into plain flags, texts and numbers. The operational flag tries
 * key after key until a value settles it, while the benchmark helpers commit to the first key
 * present, so a null there hides any alias listed after it.
 */
#include "features/dashboard/domain/payload_readers.h"

namespace orvex::payload {

bool operationalFlag(const Object &object, Keys keys)
{
    for (std::string_view key : keys) {
        const Value *found = operationalReader.value(object, key);
        if (!found)
            continue;
        if (found->is_bool())
            return found->get_bool();
        // Text settles the search even when it is not a yes: with the keys "active" and "ativa",
        // {"active": "N", "ativa": true} gives false.
        if (found->is_string()) {
            const std::string_view text = found->get_string();
            return json::equalsIgnoringCase(text, "true") || json::equalsIgnoringCase(text, "s");
        }
    }
    return false;
}

QString benchmarkText(const Object &object, Keys keys)
{
    const Value *found = benchmarkReader.firstPresent(object, keys);
    if (!found || found->is_null())
        return {};
    return json::textForm(*found);
}

double benchmarkNumber(const Object &object, Keys keys)
{
    const Value *found = benchmarkReader.firstPresent(object, keys);
    if (!found || found->is_null())
        return 0;
    if (auto number = json::numberOf(*found))
        return *number;
    if (found->is_string())
        return benchmarkReader.numberFromText(found->get_string()).value_or(0);
    return benchmarkReader.numberFromText(json::textFormUtf8(*found)).value_or(0);
}

bool benchmarkFlag(const Object &object, Keys keys)
{
    const Value *found = benchmarkReader.firstPresent(object, keys);
    if (!found || found->is_null())
        return false;
    if (found->is_bool())
        return found->get_bool();
    if (found->is_string())
        return json::isTruthyText(found->get_string());
    return json::isTruthyText(json::textFormUtf8(*found));
}

QString onlyDigits(const QString &text)
{
    QString digits;
    digits.reserve(text.size());
    // The explicit range keeps only ASCII digits; QChar::isDigit would also let digits of other
    // scripts through.
    for (QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits.append(c);
    }
    return digits;
}

} // namespace orvex::payload

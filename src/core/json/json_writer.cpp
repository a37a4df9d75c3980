/*
 * Turns a JSON value tree into compact text, appending to one string with no blanks between
 * tokens. appendJsonText calls itself for list entries and object members, and sends string values
 * and keys alike through appendQuoted. toJsonText starts from an empty buffer and copies the
 * result into a QByteArray. The last two functions only convert QString to UTF-8.
 */
#include "core/json/json_writer.h"

#include "core/json/json_text.h"

#include <cmath>

namespace orvex::json {

void appendQuoted(std::string &out, std::string_view text)
{
    static constexpr char hex[] = "0123456789abcdef";
    out.push_back('"');
    // Unsigned, so that bytes from 0x80 up do not turn negative and pass for control characters;
    // they are copied unchanged, which keeps multi-byte UTF-8 sequences whole.
    for (unsigned char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        default:
            if (c < 0x20) {
                out += "\\u00";
                out.push_back(hex[c >> 4]);
                out.push_back(hex[c & 0xF]);
            } else {
                out.push_back(char(c));
            }
        }
    }
    out.push_back('"');
}

void appendJsonText(std::string &out, const Value &value)
{
    switch (value.kind()) {
    case boost::json::kind::null:
        out += "null";
        break;
    case boost::json::kind::bool_:
        out += value.get_bool() ? "true" : "false";
        break;
    case boost::json::kind::int64:
        out += std::to_string(value.get_int64());
        break;
    case boost::json::kind::uint64:
        out += std::to_string(value.get_uint64());
        break;
    case boost::json::kind::double_: {
        const double number = value.get_double();
        // JSON has no NaN or infinity; such a value goes out as null.
        out += std::isfinite(number) ? doubleText(number) : std::string("null");
        break;
    }
    case boost::json::kind::string:
        appendQuoted(out, value.get_string());
        break;
    case boost::json::kind::array: {
        out.push_back('[');
        bool first = true;
        // Each level of nesting in the value adds one level of recursion here.
        for (const Value &entry : value.get_array()) {
            if (!first)
                out.push_back(',');
            first = false;
            appendJsonText(out, entry);
        }
        out.push_back(']');
        break;
    }
    case boost::json::kind::object: {
        out.push_back('{');
        bool first = true;
        for (const auto &entry : value.get_object()) {
            if (!first)
                out.push_back(',');
            first = false;
            appendQuoted(out, entry.key());
            out.push_back(':');
            appendJsonText(out, entry.value());
        }
        out.push_back('}');
        break;
    }
    }
}

QByteArray toJsonText(const Value &value)
{
    std::string out;
    appendJsonText(out, value);
    return QByteArray::fromStdString(out);
}

std::string toUtf8(const QString &text)
{
    return text.toStdString();
}

Value textValue(const QString &text)
{
    // Named so that the bytes outlive the view taken below. The Value copies them, and the
    // explicit length keeps embedded NUL characters.
    const QByteArray utf8 = text.toUtf8();
    return Value(boost::json::string_view(utf8.constData(), size_t(utf8.size())));
}

} // namespace orvex::json

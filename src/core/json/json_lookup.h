#pragma once

#include "orvex/orvex_app_export.h"

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// Key lookups shared by every payload reader. Each returns the stored value
// (null included) or nullptr when no key matches; callers decide what a null
// means for their reader family.
namespace orvex::json {

using Value = boost::json::value;
using Object = boost::json::object;
using Array = boost::json::array;
using Keys = std::initializer_list<std::string_view>;

class FlatObject;

enum class KeyMatch {
    Exact,           // the key as written
    CaseInsensitive, // exact, then the first entry (in order) equal ignoring letter case
    Aliases,         // exact, Capitalised, snake_case, then a case-insensitive walk
};

ORVEX_APP_EXPORT const Value *findExact(const Object &object, std::string_view key);
ORVEX_APP_EXPORT const Value *findCaseInsensitive(const Object &object, std::string_view key);
ORVEX_APP_EXPORT const Value *findWithAliases(const Object &object, std::string_view key);
ORVEX_APP_EXPORT const Value *find(const Object &object, std::string_view key, KeyMatch match);

// tenantId -> TenantId
ORVEX_APP_EXPORT std::string capitalize(std::string_view key);
// quovaTenantId -> quova_tenant_id
ORVEX_APP_EXPORT std::string toSnakeCase(std::string_view key);

ORVEX_APP_EXPORT bool equalsIgnoringCase(std::string_view a, std::string_view b);

// The value when it is an object, otherwise a shared empty object.
ORVEX_APP_EXPORT const Object &asObject(const Value *value);
// The object entries of a list, in order; anything else gives an empty list.
ORVEX_APP_EXPORT std::vector<const Object *> objectsOf(const Value *value);

ORVEX_APP_EXPORT const Object &emptyObject();

} // namespace orvex::json

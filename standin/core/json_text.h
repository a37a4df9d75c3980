#pragma once

#include <boost/json.hpp>

#include <cstdint>
#include <string>

namespace orvex::standin {

// JSON text with numbers written the way people read them (1234.5, not 1.2345E3):
// shortest round-trip decimals, integers without a fraction.
std::string toJsonText(const boost::json::value &value);

// Money kept as integer cents, answered as reais with at most two decimals.
boost::json::value money(std::int64_t cents);
// A ratio or percentage rounded to the given number of decimals.
double rounded(double value, int decimals = 2);

} // namespace orvex::standin

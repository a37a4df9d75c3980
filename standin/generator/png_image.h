#pragma once

#include <cstdint>
#include <string>

namespace orvex::standin {

// Product photos for the sample catalogue: a small packshot-like PNG (a coloured package
// on a light background) drawn from the product id, so every photo is distinct and the
// same product always looks the same.
std::string productPng(std::int64_t productId, int size);
std::string base64Encode(const std::string &bytes);

} // namespace orvex::standin

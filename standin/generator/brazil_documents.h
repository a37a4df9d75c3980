#pragma once

#include <string>

namespace orvex::standin {

// Tax documents and barcodes with their real check digits, so the sample data passes the
// same validations a retailer's systems would apply.
std::string cnpjWithCheckDigits(const std::string &twelveDigits);
std::string formatCnpj(const std::string &fourteenDigits); // 12.345.678/0001-95
bool isValidCnpj(const std::string &digits);
std::string ean13WithCheckDigit(const std::string &twelveDigits);

} // namespace orvex::standin

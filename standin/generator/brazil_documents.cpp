/*
 * Computes and verifies the check digits of CNPJ numbers and EAN-13 barcodes on plain digit
 * strings. Callers must pass the right length, since only isValidCnpj tests its input.
 */
#include "generator/brazil_documents.h"

namespace orvex::standin {
namespace {

char cnpjDigit(const std::string &digits, const int *weights, std::size_t count)
{
    int sum = 0;
    for (std::size_t i = 0; i < count; ++i)
        sum += (digits[i] - '0') * weights[i];
    // Remainders 0 and 1 both give 0, because 11 - rest would need two digits.
    const int rest = sum % 11;
    return static_cast<char>('0' + (rest < 2 ? 0 : 11 - rest));
}

} // namespace

std::string cnpjWithCheckDigits(const std::string &twelveDigits)
{
    static constexpr int first[] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    static constexpr int second[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    std::string result = twelveDigits;
    result += cnpjDigit(result, first, 12);
    // The thirteenth weight covers the digit just appended, so these two steps cannot be swapped.
    result += cnpjDigit(result, second, 13);
    return result;
}

std::string formatCnpj(const std::string &d)
{
    return d.substr(0, 2) + "." + d.substr(2, 3) + "." + d.substr(5, 3) + "/" + d.substr(8, 4) +
           "-" + d.substr(12, 2);
}

bool isValidCnpj(const std::string &digits)
{
    if (digits.size() != 14)
        return false;
    for (char c : digits)
        if (c < '0' || c > '9')
            return false;
    return cnpjWithCheckDigits(digits.substr(0, 12)) == digits;
}

std::string ean13WithCheckDigit(const std::string &twelveDigits)
{
    int sum = 0;
    for (std::size_t i = 0; i < 12; ++i)
        sum += (twelveDigits[i] - '0') * (i % 2 == 0 ? 1 : 3);
    // The outer modulo turns a result of 10 into 0.
    return twelveDigits + static_cast<char>('0' + (10 - sum % 10) % 10);
}

} // namespace orvex::standin

#pragma once

#include <string>
#include <vector>

namespace orvex::standin {

// Templates of the sample catalogue: each item line (noun, brands, sizes, variants) expands
// into products such as "ARROZ TIO JOAO TIPO 1 5KG". Brands are those a shopper sees on
// Brazilian supermarket shelves.
struct ItemTemplate
{
    std::string noun;
    std::vector<std::string> brands;
    std::vector<std::string> sizes;
    std::vector<std::string> variants; // empty: no variant word
    std::string unit;                  // UN, KG, L, PCT, CX, DZ
    double basePrice = 0;              // price of the first size, in reais
};

struct SectionTemplate
{
    std::string name;
    double margin = 0.25;     // typical gross margin of the section
    double salesWeight = 1.0; // share of a store's sales
    bool forResale = true;    // false: supplies the stores use themselves
    std::vector<ItemTemplate> items;
};

const std::vector<SectionTemplate> &catalogTemplates();
const std::vector<std::string> &supplierNames();

} // namespace orvex::standin

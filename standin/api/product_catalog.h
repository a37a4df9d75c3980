#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace orvex::standin {

class Database;

struct ProductInfo
{
    std::int64_t id = 0;
    std::string code;
    std::string barcode;
    std::string description;
    std::string shortDescription;
    std::string unit;
    std::string typeCode;
    std::string typeName;
    int sectionId = 0;
    std::string photo; // empty, an inline data: image or a path served by the BI port
    std::string supplier;
    double popularity = 0;
};

// The product master data and section names, read once: descriptions and barcodes do not
// change while the stand-in runs (prices live per store in the database).
class ProductCatalog
{
public:
    explicit ProductCatalog(Database &db);

    const ProductInfo *find(std::int64_t id) const;
    const std::string &sectionName(int sectionId) const;
    const std::vector<ProductInfo> &all() const { return m_products; }
    int sectionCount() const { return static_cast<int>(m_sections.size()); }

private:
    std::vector<ProductInfo> m_products;
    std::unordered_map<std::int64_t, std::size_t> m_index;
    std::vector<std::string> m_sections; // index = section id - 1
};

} // namespace orvex::standin

/*
 * Copies the section names and the products out of the database in the constructor and answers
 * later lookups from memory. Products sit in a vector in id order, with a map from product id to
 * vector position; section names are found by position alone. The lookups hand out pointers and
 * references into these containers, so callers must not keep them longer than the catalog lives.
 */
#include "api/product_catalog.h"

#include "core/database.h"

namespace orvex::standin {

ProductCatalog::ProductCatalog(Database &db)
{
    Statement sections = db.prepare("SELECT name FROM section ORDER BY id");
    // Only the name is kept, so section ids must run 1, 2, 3 without gaps: a missing id would
    // shift the later names by one.
    while (sections.step())
        m_sections.push_back(sections.text(0));
    // The inner join drops a product whose supplier row is missing, and find then returns nullptr
    // for it.
    Statement products = db.prepare(
        "SELECT p.id, p.code, p.barcode, p.description, p.short_description, p.unit, p.type_code, "
        "p.type_name, p.section_id, p.photo, s.name, p.popularity "
        "FROM product p JOIN supplier s ON s.id = p.supplier_id ORDER BY p.id");
    while (products.step()) {
        // Taken before push_back, the size is the position the new row is about to get.
        m_index[products.integer(0)] = m_products.size();
        m_products.push_back({products.integer(0),
                              products.text(1),
                              products.text(2),
                              products.text(3),
                              products.text(4),
                              products.text(5),
                              products.text(6),
                              products.text(7),
                              static_cast<int>(products.integer(8)),
                              products.text(9),
                              products.text(10),
                              products.real(11)});
    }
}

const ProductInfo *ProductCatalog::find(std::int64_t id) const
{
    const auto it = m_index.find(id);
    return it == m_index.end() ? nullptr : &m_products[it->second];
}

const std::string &ProductCatalog::sectionName(int sectionId) const
{
    static const std::string unknown = "SEM SECAO";
    return sectionId >= 1 && sectionId <= static_cast<int>(m_sections.size())
               ? m_sections[static_cast<std::size_t>(sectionId - 1)]
               : unknown;
}

} // namespace orvex::standin

/*
 * Loads company groups and stores into memory once and answers lookups by scanning those lists.
 * Nothing changes them after construction, so lookups need no database lock, and the returned
 * pointers stay valid as long as the directory does.
 */
#include "api/chain_directory.h"

#include "core/database.h"
#include "generator/brazil_documents.h"

#include <boost/json.hpp>

namespace orvex::standin {

// The rows are filled by position, so each SELECT list must keep the order of the struct's fields.
// A null tenant becomes an empty string, which the lookups read as no tenant.
ChainDirectory::ChainDirectory(Database &db)
{
    Statement groups = db.prepare(
        "SELECT id, name, legal_name, COALESCE(tenant_id, ''), COALESCE(login_tenant_id, ''), "
        "permissions FROM company_group ORDER BY id");
    while (groups.step()) {
        GroupRow row{static_cast<int>(groups.integer(0)),
                     groups.text(1),
                     groups.text(2),
                     groups.text(3),
                     groups.text(4),
                     {}};
        // The column holds a JSON array of strings; malformed text or another type throws, and the
        // directory is not built.
        const boost::json::value permissions = boost::json::parse(groups.text(5));
        for (const auto &p : permissions.as_array())
            row.permissions.emplace_back(p.as_string());
        m_groups.push_back(std::move(row));
    }
    Statement stores = db.prepare("SELECT id, group_id, code, cnpj, trade_name, legal_name, city, "
                                  "uf, segment FROM store ORDER BY id");
    while (stores.step())
        m_stores.push_back({stores.integer(0),
                            static_cast<int>(stores.integer(1)),
                            stores.text(2),
                            stores.text(3),
                            stores.text(4),
                            stores.text(5),
                            stores.text(6),
                            stores.text(7),
                            stores.text(8)});
}

const GroupRow *ChainDirectory::group(int id) const
{
    for (const GroupRow &row : m_groups)
        if (row.id == id)
            return &row;
    return nullptr;
}

// The empty check matters when the argument is empty too: without it, the first group with no
// tenant would match.
const GroupRow *ChainDirectory::groupByTenant(const std::string &tenantId) const
{
    for (const GroupRow &row : m_groups)
        if (!row.tenantId.empty() && row.tenantId == tenantId)
            return &row;
    return nullptr;
}

// Returns copies in id order, or an empty list for an unknown group.
std::vector<StoreRow> ChainDirectory::storesOf(int groupId) const
{
    std::vector<StoreRow> result;
    for (const StoreRow &row : m_stores)
        if (row.groupId == groupId)
            result.push_back(row);
    return result;
}

const StoreRow *ChainDirectory::store(std::int64_t id) const
{
    for (const StoreRow &row : m_stores)
        if (row.id == id)
            return &row;
    return nullptr;
}

// Expects bare digits as stored; a punctuated CNPJ finds nothing.
const StoreRow *ChainDirectory::storeByCnpj(const std::string &digits) const
{
    for (const StoreRow &row : m_stores)
        if (row.cnpj == digits)
            return &row;
    return nullptr;
}

// Text that isn't 14 characters long is returned unchanged.
std::string formattedCnpj(const std::string &digits)
{
    return digits.size() == 14 ? formatCnpj(digits) : digits;
}

} // namespace orvex::standin

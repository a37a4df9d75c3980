#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvex::standin {

class Database;

struct StoreRow
{
    std::int64_t id = 0;
    int groupId = 0;
    std::string code;
    std::string cnpj; // 14 digits
    std::string tradeName;
    std::string legalName;
    std::string city;
    std::string uf;
    std::string segment;
};

struct GroupRow
{
    int id = 0;
    std::string name;
    std::string legalName;
    std::string tenantId;      // empty: no operational tenant
    std::string loginTenantId; // what the login lists for the group
    std::vector<std::string> permissions;
};

// Company groups and stores, read once: they do not change while the stand-in runs.
class ChainDirectory
{
public:
    explicit ChainDirectory(Database &db);

    const GroupRow *group(int id) const;
    const GroupRow *groupByTenant(const std::string &tenantId) const;
    std::vector<StoreRow> storesOf(int groupId) const;
    const StoreRow *store(std::int64_t id) const;
    const StoreRow *storeByCnpj(const std::string &digits) const;

private:
    std::vector<GroupRow> m_groups;
    std::vector<StoreRow> m_stores;
};

std::string formattedCnpj(const std::string &digits);

} // namespace orvex::standin

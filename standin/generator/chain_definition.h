#pragma once

#include <string>
#include <vector>

namespace orvex::standin {

enum class DatasetKind { demo, large };

struct StoreDefinition
{
    std::string tradeName;
    std::string city;
    std::string uf;
    std::string segment; // Supermercado, Hipermercado, Atacarejo, Vizinhanca
    int openedMonthsAgo = 60;
};

// A company group as the platform knows it. tenantId is the operational tenant of the BI
// engine (empty: not configured yet); loginTenantId is what the login payload lists for
// the group, which may be empty, a copy of the business-group id or an outdated tenant.
struct GroupDefinition
{
    int id = 0;
    std::string name;
    std::string legalName;
    std::string tenantId;
    std::string loginTenantId;
    std::string cnpjRoot; // 8 digits shared by the group's stores
    std::vector<StoreDefinition> stores;
};

std::vector<GroupDefinition> chainDefinition(DatasetKind kind);
int productCount(DatasetKind kind);
const char *datasetName(DatasetKind kind);

} // namespace orvex::standin

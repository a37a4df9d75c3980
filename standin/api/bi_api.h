#pragma once

#include <httplib.h>

namespace orvex::standin {

struct StandinServices;

// The BI API of FieldRelay under /api/orvex/dashboard/: stores, summary, item search,
// price-change and promotion requests, monthly goals and the operational benchmark.
void registerBiRoutes(httplib::Server &server, StandinServices &services);

} // namespace orvex::standin

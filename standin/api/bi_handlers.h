#pragma once

#include <httplib.h>

namespace orvex::standin {

struct StandinServices;

// Write-backs of the BI API: price-change requests, promotion status, monthly goals.
void requestPriceChange(StandinServices &services,
                        const httplib::Request &request,
                        httplib::Response &response);
void requestPromotionStatus(StandinServices &services,
                            const httplib::Request &request,
                            httplib::Response &response);
void saveMonthlyGoals(StandinServices &services,
                      const httplib::Request &request,
                      httplib::Response &response);

// The operational benchmark catalog: thresholds per state and segment, store profiles and
// ABC class percentages.
void getBenchmark(StandinServices &services,
                  const httplib::Request &request,
                  httplib::Response &response);
void saveBenchmark(StandinServices &services,
                   const httplib::Request &request,
                   httplib::Response &response);

} // namespace orvex::standin

#pragma once

#include "api/chain_directory.h"
#include "auth/user_directory.h"

#include <boost/json.hpp>
#include <httplib.h>

#include <optional>
#include <string>
#include <vector>

namespace orvex::standin {

struct StandinServices;

// Who is asking and what they may see: the checks every BI request passes before any data
// is read. 401 without a valid token, 400 without tenant or group, 403 when the tenant,
// the group or a store lies outside the user's scope.
struct BiScope
{
    UserRecord user;
    const GroupRow *group = nullptr;
    std::vector<StoreRow> authorised; // the user's stores of the group, in group order
    std::vector<StoreRow> selected;   // the filtered stores (all authorised when no filter)
    std::vector<std::string> permissions;
    bool wholeGroup = false; // the user sees every store of the group

    const StoreRow *authorisedStore(const std::string &storeId) const;
    // 403 with `refusal` unless the user holds `permission` in this group.
    void requirePermission(const std::string &permission, const std::string &refusal) const;
};

// The user of the bearer token; 401 without a valid one. Checked before anything else.
UserRecord requireBiUser(StandinServices &services, const httplib::Request &request);
BiScope authorizeQuery(StandinServices &services, const httplib::Request &request);
BiScope authorizeBody(StandinServices &services,
                      const httplib::Request &request,
                      const boost::json::object &body);

struct Period
{
    int start = 0;
    int end = 0;
};
Period periodOf(const httplib::Request &request);

} // namespace orvex::standin

#pragma once

#include <httplib.h>

namespace orvex::standin {

struct StandinServices;

// The platform API of Quova: sign-in, two-factor verification, token refresh, tenant of a
// business group, runtime context of a tenant and the update decision.
void registerPlatformRoutes(httplib::Server &server, StandinServices &services);

} // namespace orvex::standin

#pragma once

#include "core/network/api_exception.h"

namespace orvex {

// The failure of a company group whose operational tenant is not linked yet:
// raised by sign-in and, before any request leaves, by the dashboard.
ApiException tenantNotConfigured();

} // namespace orvex

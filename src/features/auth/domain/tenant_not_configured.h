#pragma once

#include "orvex/orvex_app_export.h"

#include "core/network/api_exception.h"

namespace orvex {

// The failure of a company group whose operational tenant is not linked yet:
// raised by sign-in and, before any request leaves, by the dashboard.
ORVEX_APP_EXPORT ApiException tenantNotConfigured();

} // namespace orvex

#pragma once

#include "api/chain_directory.h"
#include "api/product_catalog.h"
#include "auth/login_throttle.h"
#include "auth/session_store.h"
#include "auth/user_directory.h"
#include "core/options.h"

#include <string>

namespace orvex::standin {

class Database;

// What the request handlers of both APIs share: the database, the chain, the users and
// their sessions, and the addresses the stand-in advertises.
struct StandinServices
{
    Database &db;
    const StandinOptions &options;
    ChainDirectory &chain;
    ProductCatalog &catalog;
    UserDirectory &users;
    SessionStore &sessions;
    LoginThrottle &loginThrottle;
    int confirmDelaySeconds = 30;
    std::string platformBaseUrl;
    std::string biBaseUrl;
};

} // namespace orvex::standin

#pragma once

#include "api/chain_directory.h"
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
    UserDirectory &users;
    SessionStore &sessions;
    std::string platformBaseUrl;
    std::string biBaseUrl;
};

} // namespace orvex::standin

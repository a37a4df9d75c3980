#pragma once

#include "core/calendar.h"
#include "generator/chain_definition.h"

#include <cstdint>
#include <optional>
#include <string>

namespace orvex::standin {

enum class UpdateMode { none, optional, mandatory };

struct StandinOptions
{
    std::string host = "127.0.0.1";
    int platformPort = 18080; // 0: any free port
    int biPort = 18081;
    std::string dbPath;
    DatasetKind dataset = DatasetKind::demo;
    std::uint64_t seed = 0;
    int confirmDelaySeconds = 30;
    int tokenTtlSeconds = 3600;
    // Failed sign-ins allowed per e-mail and per client address within the lockout window.
    int loginFailuresPerEmail = 5;
    int loginFailuresPerAddress = 20;
    int loginLockoutSeconds = 900;
    // Time a client has to send a request's line and headers.
    int headTimeoutSeconds = 10;
    std::string usersFile;
    UpdateMode update = UpdateMode::none;
    std::optional<std::string> fixedTwoFactorCode;
    // The sample chain's today (a day number) and the minutes after midnight at which
    // today's sales stop, instead of the clock's: runs that must not depend on the date
    // or the hour (tests) fix both.
    std::optional<int> today;
    std::optional<int> timeOfDay;
    bool quiet = false;
    // Keep sign-ins (the hashes of their tokens) in the database, so that a restart on
    // the same database keeps them valid.
    bool keepSessions = false;
    // Build (or check) the database and exit without serving.
    bool prepareOnly = false;
    bool help = false;

    FixedNow fixedNow() const { return {today, timeOfDay}; }
};

// Reads the command line; returns an error text for the console when it is wrong.
std::optional<StandinOptions> parseOptions(int argc, char **argv, std::string &error);
std::string usageText();

} // namespace orvex::standin

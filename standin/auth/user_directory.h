#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvex::standin {

class Database;

struct UserRecord
{
    std::int64_t id = 0;
    std::string email;
    std::string name;
    bool isStaff = false;
    bool twoFactor = false;
};

// One company group a user may open, with the stores authorised to them (all when the seed
// file names none) and what they may do there (the group's permissions when it names none).
struct GroupAccess
{
    int groupId = 0;
    std::vector<std::int64_t> storeIds;
    std::vector<std::string> permissions;

    bool allows(const std::string &permission) const;
};

// What a password is checked against; read under the database lock, checked outside it.
struct StoredCredentials
{
    UserRecord user;
    std::string salt;
    int iterations = 0;
    std::string hash;
};

// The users of the stand-in, loaded from the seed settings file on every start and stored
// with salted password hashes only.
class UserDirectory
{
public:
    explicit UserDirectory(Database &db)
        : m_db(db)
    {}

    // Replaces the stored users with those of the seed file; returns their e-mails.
    std::vector<std::string> loadSeedFile(const std::string &path, const std::string &staffDomain);

    std::optional<StoredCredentials> credentialsOf(const std::string &email);
    // The user when the password matches. Takes as long for an unknown e-mail as for a
    // known one, so that e-mails cannot be told apart by the time of the answer.
    static std::optional<UserRecord> checkPassword(const std::optional<StoredCredentials> &stored,
                                                   const std::string &password);
    std::optional<UserRecord> byId(std::int64_t id);
    std::vector<GroupAccess> groupsOf(const UserRecord &user);
    std::optional<GroupAccess> accessTo(const UserRecord &user, int groupId);

private:
    Database &m_db;
};

} // namespace orvex::standin

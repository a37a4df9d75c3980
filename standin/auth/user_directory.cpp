/*
 * Fills the app_user and user_group tables from a JSON seed file and answers who a user is,
 * whether a password fits and which groups and stores they may open. Sign-in passes the result of
 * credentialsOf to checkPassword, which does not touch the database; the UserRecord it returns is
 * what groupsOf and accessTo work from. E-mails are lower-cased and trimmed both on loading and on
 * lookup, so the two must keep using the same helper. Nothing here locks Database::mutex(), so
 * callers that share the connection must hold it around the methods that query.
 */
#include "auth/user_directory.h"

#include "auth/secrets.h"
#include "core/database.h"

#include <boost/json.hpp>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace orvex::standin {
namespace {

std::string lowerTrimmed(std::string text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    const auto last = text.find_last_not_of(" \t\r\n");
    text = first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
        return static_cast<char>(std::tolower(c));
    });
    return text;
}

// Throws when the file cannot be opened, and parse() throws when the text is not valid JSON, so a
// value that comes back has been parsed whole.
boost::json::value readJsonFile(const std::string &path)
{
    std::ifstream file(path);
    if (!file)
        throw std::runtime_error("Arquivo de usuarios nao encontrado: " + path);
    std::stringstream text;
    text << file.rdbuf();
    return boost::json::parse(text.str());
}

// A missing key and a value of another type both come back as empty text, so callers need only one
// test for a required field.
std::string textOf(const boost::json::object &object, const char *key)
{
    const auto *value = object.if_contains(key);
    return value && value->is_string() ? std::string(value->get_string()) : std::string();
}

// Only a JSON true counts: 1 or "true" reads as false.
bool flagOf(const boost::json::object &object, const char *key)
{
    const auto *value = object.if_contains(key);
    return value && value->is_bool() && value->get_bool();
}

// An entry is either a bare group id or an object with "id" and optional "stores" and
// "permissions". What is left out is stored as NULL, which groupsOf later reads as all stores of
// the group or as the group's own permissions. A user without a "groups" list gets no rows.
void insertGroups(Database &db, std::int64_t userId, const boost::json::object &user)
{
    const auto *groups = user.if_contains("groups");
    if (!groups || !groups->is_array())
        return;
    Statement insert = db.prepare(
        "INSERT INTO user_group(user_id, group_id, stores, permissions) VALUES(?1, ?2, ?3, ?4)");
    for (const auto &entry : groups->get_array()) {
        // The statement is reused for each entry, so both branches below bind all the other
        // parameters, with NULL where needed; otherwise a value could carry over from the entry
        // before.
        insert.bind(1, userId);
        if (entry.is_int64()) {
            insert.bind(2, entry.get_int64()).bindNull(3).bindNull(4);
        } else if (entry.is_object()) {
            const auto &object = entry.get_object();
            // Throws when "id" is missing or is not a whole number that fits 64 bits.
            insert.bind(2, object.at("id").to_number<std::int64_t>());
            const auto *stores = object.if_contains("stores");
            // Kept as JSON text for json_each() in storesOfGroup. An empty list is stored as "[]",
            // not NULL, and so grants no store at all.
            stores ? insert.bind(3, boost::json::serialize(*stores)) : insert.bindNull(3);
            const auto *permissions = object.if_contains("permissions");
            // permissionList reads anything but a list as no permissions, so a wrong type stops
            // the load here rather than silently taking rights away.
            if (permissions && !permissions->is_array())
                throw std::runtime_error(
                    "\"permissions\" deve ser uma lista no arquivo de usuarios");
            permissions ? insert.bind(4, boost::json::serialize(*permissions)) : insert.bindNull(4);
        } else {
            // Entries that are neither an integer nor an object are passed over without an error.
            continue;
        }
        insert.run();
    }
}

// Turns store codes into store ids within one group. Empty codesJson is bound as NULL, which makes
// the first half of the OR true and returns every store of the group; a list such as ["A1","B2"]
// returns only the stores with those codes, and a code the group does not have adds nothing.
std::vector<std::int64_t> storesOfGroup(Database &db, int groupId, const std::string &codesJson)
{
    std::vector<std::int64_t> ids;
    Statement query =
        db.prepare("SELECT id FROM store WHERE group_id = ?1 AND (?2 IS NULL OR code IN "
                   "(SELECT value FROM json_each(?2))) ORDER BY id");
    query.bind(1, groupId);
    codesJson.empty() ? query.bindNull(2) : query.bind(2, codesJson);
    while (query.step())
        ids.push_back(query.integer(0));
    return ids;
}

// Malformed text or a value that is not a list gives an empty result instead of an exception, so
// allows() then refuses everything. Entries that are not strings are dropped.
std::vector<std::string> permissionList(const std::string &json)
{
    std::vector<std::string> permissions;
    boost::system::error_code error;
    const boost::json::value value = boost::json::parse(json, error);
    if (error || !value.is_array())
        return permissions;
    for (const auto &entry : value.get_array())
        if (entry.is_string())
            permissions.emplace_back(entry.get_string());
    return permissions;
}

} // namespace

std::vector<std::string> UserDirectory::loadSeedFile(const std::string &path,
                                                     const std::string &staffDomain)
{
    const boost::json::value seed = readJsonFile(path);
    const auto *users = seed.is_object() ? seed.get_object().if_contains("users") : nullptr;
    if (!users || !users->is_array())
        throw std::runtime_error("Arquivo de usuarios sem a lista \"users\": " + path);
    // Runs only after the file has been read and its list found, so a bad path or broken JSON
    // leaves the stored users alone. An error in a single user comes after this point, and the
    // deletes are then undone only if the caller holds a Transaction.
    m_db.execute("DELETE FROM user_group; DELETE FROM app_user;");
    Statement insert = m_db.prepare(
        "INSERT INTO app_user(email, name, salt, password_hash, iterations, is_staff, two_factor) "
        "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    std::vector<std::string> emails;
    for (const auto &entry : users->get_array()) {
        const auto &user = entry.as_object();
        const std::string email = lowerTrimmed(textOf(user, "email"));
        const std::string password = textOf(user, "password");
        if (email.empty() || password.empty())
            throw std::runtime_error("Usuario sem e-mail ou senha no arquivo de usuarios");
        const bool staff = flagOf(user, "staff") || (email.size() > staffDomain.size() + 1 &&
                                                     email.ends_with("@" + staffDomain));
        const std::string salt = newSalt();
        // The iteration count is stored beside the hash, and checkPassword uses the stored count,
        // so a hash is checked with the count it was made with.
        insert.bind(1, email)
            .bind(2, textOf(user, "name"))
            .bind(3, salt)
            .bind(4, hashPassword(password, salt, passwordIterations))
            .bind(5, passwordIterations)
            .bind(6, staff ? 1 : 0)
            .bind(7, flagOf(user, "twoFactor") ? 1 : 0)
            .run();
        // lastInsertId() is read before insertGroups adds rows of its own, which would change it.
        insertGroups(m_db, m_db.lastInsertId(), user);
        emails.push_back(email);
    }
    return emails;
}

// The match is exact and case-sensitive, with no wildcards.
bool GroupAccess::allows(const std::string &permission) const
{
    return std::find(permissions.begin(), permissions.end(), permission) != permissions.end();
}

std::optional<StoredCredentials> UserDirectory::credentialsOf(const std::string &email)
{
    Statement query = m_db.prepare(
        "SELECT id, email, name, is_staff, two_factor, salt, iterations, password_hash "
        "FROM app_user WHERE email = ?1");
    query.bind(1, lowerTrimmed(email));
    if (!query.step())
        return std::nullopt;
    // Both structs are filled by position, so the column order of the SELECT has to follow the
    // order of their fields.
    return StoredCredentials{UserRecord{query.integer(0),
                                        query.text(1),
                                        query.text(2),
                                        query.integer(3) != 0,
                                        query.integer(4) != 0},
                             query.text(5),
                             static_cast<int>(query.integer(6)),
                             query.text(7)};
}

std::optional<UserRecord>
UserDirectory::checkPassword(const std::optional<StoredCredentials> &stored,
                             const std::string &password)
{
    if (!stored) {
        // The result is dropped on purpose: the call is there for the time it takes, with the same
        // iteration count that loadSeedFile gives to stored users. Removing it would make unknown
        // e-mails answer sooner.
        passwordMatches(password, "00112233445566778899aabbccddeeff", passwordIterations, "");
        return std::nullopt;
    }
    if (!passwordMatches(password, stored->salt, stored->iterations, stored->hash))
        return std::nullopt;
    return stored->user;
}

std::optional<UserRecord> UserDirectory::byId(std::int64_t id)
{
    Statement query =
        m_db.prepare("SELECT id, email, name, is_staff, two_factor FROM app_user WHERE id = ?1");
    query.bind(1, id);
    if (!query.step())
        return std::nullopt;
    return UserRecord{query.integer(0),
                      query.text(1),
                      query.text(2),
                      query.integer(3) != 0,
                      query.integer(4) != 0};
}

// Staff get every group with all its stores and the group's own permissions, and need no
// user_group rows. Other users get only the groups they are linked to, where their own
// permissions, even an empty list, replace the group's.
std::vector<GroupAccess> UserDirectory::groupsOf(const UserRecord &user)
{
    struct Row
    {
        int groupId;
        std::string codes;
        std::string permissions;
    };
    std::vector<Row> rows;
    // Both queries return the same three columns, so one loop reads either; the staff query puts
    // NULL in the place of the stores. It also has no ?1, which is why the user id is bound only
    // for the other one.
    Statement query = m_db.prepare(
        user.isStaff ? "SELECT id, NULL, permissions FROM company_group ORDER BY id"
                     : "SELECT g.id, ug.stores, COALESCE(ug.permissions, g.permissions) FROM "
                       "user_group ug JOIN company_group g ON g.id = ug.group_id "
                       "WHERE ug.user_id = ?1 ORDER BY g.id");
    if (!user.isStaff)
        query.bind(1, user.id);
    while (query.step())
        rows.push_back({static_cast<int>(query.integer(0)),
                        query.isNull(1) ? std::string() : query.text(1),
                        query.text(2)});
    std::vector<GroupAccess> result;
    result.reserve(rows.size());
    for (const Row &row : rows)
        result.push_back({row.groupId,
                          storesOfGroup(m_db, row.groupId, row.codes),
                          permissionList(row.permissions)});
    return result;
}

// Builds the whole list and picks one entry from it, so the rules of groupsOf apply here
// unchanged. A group that does not exist and one the user may not open both give nullopt.
std::optional<GroupAccess> UserDirectory::accessTo(const UserRecord &user, int groupId)
{
    for (GroupAccess &access : groupsOf(user))
        if (access.groupId == groupId)
            return access;
    return std::nullopt;
}

} // namespace orvex::standin

#pragma once

#include "orvex/orvex_app_export.h"

#include <QDebug>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Who is signed in and what they may open. All values are immutable: a change
// of scope builds a new session.
namespace orvex {

struct ORVEX_APP_EXPORT StoreAccess
{
    QString id;
    QString name;
    QString code;
    QString document; // CNPJ or CPF, any punctuation

    bool operator==(const StoreAccess &) const = default;
};

struct ORVEX_APP_EXPORT CompanyGroupAccess
{
    QString id;
    QString name;
    QString tenantId;
    QList<StoreAccess> stores;

    bool operator==(const CompanyGroupAccess &) const = default;
};

struct ORVEX_APP_EXPORT UserSession
{
    QString accessToken;
    QString refreshToken;
    QString userId;
    QString userName;
    QString email;
    bool isStaff = false;
    QString tenantId;
    QString tenantName;
    QString companyGroupId;
    QList<CompanyGroupAccess> companyGroups;
    QList<StoreAccess> stores;
    QStringList permissions;
    QString operationalApiBaseUrl;

    bool hasSelectedCompanyGroup() const { return !companyGroupId.trimmed().isEmpty(); }
    bool needsCompanyGroupSelection() const
    {
        return !hasSelectedCompanyGroup() && companyGroups.size() > 1;
    }
    // The chosen group's name, or its id when the group has no name or is
    // not among those offered; empty before a group is chosen.
    QString companyGroupLabel() const;

    // The session scoped to `group`; the group's name is not copied.
    UserSession
    withOperationalCompanyGroup(const CompanyGroupAccess &group,
                                const QString &operationalApiBaseUrl,
                                const std::optional<QStringList> &permissions = std::nullopt) const;

    bool operator==(const UserSession &) const = default;
};

struct ORVEX_APP_EXPORT TwoFactorChallenge
{
    QString challengeId;
    QString deliveryTarget; // where the code went, typically a masked e-mail

    bool operator==(const TwoFactorChallenge &) const = default;
};

// Exactly one of the two is present.
struct ORVEX_APP_EXPORT AuthLoginResult
{
    std::optional<TwoFactorChallenge> challenge;
    std::optional<UserSession> session;

    static AuthLoginResult ofChallenge(TwoFactorChallenge challenge)
    {
        return {std::move(challenge), {}};
    }
    static AuthLoginResult ofSession(UserSession session) { return {{}, std::move(session)}; }
    bool requiresTwoFactor() const { return challenge.has_value(); }

    bool operator==(const AuthLoginResult &) const = default;
};

// Tokens are never printed.
ORVEX_APP_EXPORT QDebug operator<<(QDebug debug, const StoreAccess &store);
ORVEX_APP_EXPORT QDebug operator<<(QDebug debug, const CompanyGroupAccess &group);
ORVEX_APP_EXPORT QDebug operator<<(QDebug debug, const UserSession &session);

} // namespace orvex

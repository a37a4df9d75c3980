#include "features/auth/domain/access_scope.h"

namespace orvex {

UserSession
UserSession::withOperationalCompanyGroup(const CompanyGroupAccess &group,
                                         const QString &operationalApiBaseUrl,
                                         const std::optional<QStringList> &permissions) const
{
    // Copying first carries over the tokens, the user fields and the companyGroups list, and
    // leaves the session this is called on unchanged.
    UserSession next = *this;
    next.tenantId = group.tenantId;
    next.companyGroupId = group.id;
    next.stores = group.stores;
    // nullopt keeps the current permissions, while a list that is present but empty clears them.
    if (permissions)
        next.permissions = *permissions;
    next.operationalApiBaseUrl = operationalApiBaseUrl;
    return next;
}

QString UserSession::companyGroupLabel() const
{
    for (const CompanyGroupAccess &group : companyGroups) {
        if (group.id == companyGroupId && !group.name.trimmed().isEmpty())
            return group.name.trimmed();
    }
    return companyGroupId.trimmed();
}

QDebug operator<<(QDebug debug, const StoreAccess &store)
{
    QDebugStateSaver saver(debug);
    debug.nospace() << "StoreAccess(" << store.id << ", " << store.name << ", " << store.code
                    << ", " << store.document << ')';
    return debug;
}

QDebug operator<<(QDebug debug, const CompanyGroupAccess &group)
{
    QDebugStateSaver saver(debug);
    debug.nospace() << "CompanyGroupAccess(" << group.id << ", " << group.name << ", "
                    << group.tenantId << ", " << group.stores.size() << " stores)";
    return debug;
}

QDebug operator<<(QDebug debug, const UserSession &session)
{
    // Restores the stream's spacing on return, so nospace() does not affect what the caller prints
    // next.
    QDebugStateSaver saver(debug);
    debug.nospace() << "UserSession(user " << session.userId << ' ' << session.email << ", staff "
                    << session.isStaff << ", tenant " << session.tenantId << ", group "
                    << session.companyGroupId << ", " << session.companyGroups.size() << " groups, "
                    << session.stores.size() << " stores, " << session.operationalApiBaseUrl
                    << ", tokens hidden)";
    return debug;
}

} // namespace orvex

/*
 * Builds a ready-made signed-in session and, from a session, a dashboard service, so that a test
 * needs only a base address to get both.
 */
#pragma once

#include "features/auth/domain/access_scope.h"
#include "features/dashboard/data/dashboard_service.h"

#include <QString>

#include <memory>

namespace orvex::test {

// A signed-in session of group "10" (tenant "tenant-1") with three stores,
// ids "1" to "3", each with a 14-digit CNPJ, and its BI API at `baseUrl`.
inline UserSession threeStoreSession(const QString &baseUrl)
{
    UserSession session;
    session.accessToken = QStringLiteral("token");
    session.tenantId = QStringLiteral("tenant-1");
    session.companyGroupId = QStringLiteral("10");
    session.operationalApiBaseUrl = baseUrl;
    session.stores = {{QStringLiteral("1"),
                       QStringLiteral("Centro"),
                       QStringLiteral("001"),
                       QStringLiteral("11.111.111/0001-11")},
                      {QStringLiteral("2"),
                       QStringLiteral("Bairro"),
                       QStringLiteral("002"),
                       QStringLiteral("22.222.222/0001-22")},
                      {QStringLiteral("3"),
                       QStringLiteral("Praia"),
                       QStringLiteral("003"),
                       QStringLiteral("33.333.333/0001-33")}};
    // Comes after the stores are set, because the group's entry takes session.stores as it stands
    // here; built earlier, the group would lack the three stores. Its id and tenant repeat
    // companyGroupId and tenantId above, so change them together.
    session.companyGroups = {{QStringLiteral("10"),
                              QStringLiteral("Grupo"),
                              QStringLiteral("tenant-1"),
                              session.stores}};
    return session;
}

// Each call makes a new service from the session given, so two calls with one session return two
// separate service objects.
inline std::shared_ptr<DashboardService> dashboardServiceFor(const UserSession &session)
{
    return std::make_shared<DashboardService>(session);
}

} // namespace orvex::test

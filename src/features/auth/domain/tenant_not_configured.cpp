/*
 * Builds an ApiException with a fixed user-facing text, so its callers report an unlinked tenant
 * identically.
 */
#include "features/auth/domain/tenant_not_configured.h"

namespace orvex {

ApiException tenantNotConfigured()
{
    return ApiException(QStringLiteral(
        "Acesso autenticado, mas o ambiente de dados desta empresa ainda nao foi configurado. "
        "Vincule o tenant operacional do Orvex BI no Quova e tente novamente."));
}

} // namespace orvex

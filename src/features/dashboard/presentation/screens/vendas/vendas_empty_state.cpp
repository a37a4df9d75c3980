/*
 * Fixes the icon, height and object name of the shared EmptyState, so callers choose only the
 * message.
 */
#include "features/dashboard/presentation/screens/vendas/vendas_empty_state.h"

namespace orvex {

VendasEmptyState::VendasEmptyState(const QString &message, QWidget *parent)
    : EmptyState(message, QStringLiteral("bar_chart"), kHeight, parent)
{
    setObjectName(QStringLiteral("vendasEmptyState"));
}

} // namespace orvex

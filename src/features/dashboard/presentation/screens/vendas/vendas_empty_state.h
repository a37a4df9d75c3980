#pragma once

#include "orvex/orvex_app_export.h"

#include "core/ui/empty_state.h"

namespace orvex {

// The sales page's "nothing to show": a bar-chart icon over the message, 180 high.
class ORVEX_APP_EXPORT VendasEmptyState : public EmptyState
{
    Q_OBJECT
public:
    explicit VendasEmptyState(const QString &message, QWidget *parent = nullptr);

    static constexpr int kHeight = 180;
};

} // namespace orvex

#pragma once

#include "orvex/orvex_app_export.h"

#include "core/json/json_lookup.h"
#include "features/auth/domain/access_scope.h"

#include <QDebug>
#include <QList>
#include <QString>

// One store of the company group as every dashboard screen sees it, merged
// from the BI API's directory and the session's own store list.
namespace orvex {

struct ORVEX_APP_EXPORT DashboardStore
{
    QString id;       // internal id; the key of the store selection
    QString code;     // short code as users know it
    QString document; // CNPJ, with or without punctuation
    QString tradeName;
    QString legalName;

    // Exact keys; each field the first non-blank text, trimmed.
    static DashboardStore fromJson(const json::Object &object);
    static DashboardStore fromAccess(const StoreAccess &store);

    QString name() const;
    QString shortLabel() const;
    QString detailLabel() const;
    // The 14-digit CNPJ under which the API knows the store; empty otherwise.
    QString queryId() const;

    // This API store completed with what the session knows of the same store.
    DashboardStore mergeWithSessionStore(const StoreAccess &session) const;

    bool operator==(const DashboardStore &) const = default;
};

// The directory: the API's stores in the API's order, each merged with its
// session store, then the session's stores the API did not return.
// Entries of `apiStores` that are not objects are skipped but still count
// when deciding whether a lone API store is the session's lone store.
ORVEX_APP_EXPORT QList<DashboardStore> mergeStoreDirectory(const json::Array &apiStores,
                                                           const QList<StoreAccess> &sessionStores);

ORVEX_APP_EXPORT QDebug operator<<(QDebug debug, const DashboardStore &store);

} // namespace orvex

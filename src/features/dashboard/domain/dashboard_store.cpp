/*
 * Joins two lists of stores, the API's and the session's, into one directory and derives the
 * labels and query id shown or sent for a store. mergeStoreDirectory indexes the session stores,
 * reads each API object, and looks for its session counterpart by document, then id, then code. A
 * match is merged field by field; an unmatched store from either side is kept as it is.
 */
#include "features/dashboard/domain/dashboard_store.h"

#include "features/dashboard/domain/payload_readers.h"

#include <QHash>
#include <QSet>

namespace orvex {

using payload::payloadReader;

namespace {

// Trimming and lower-casing make " AB1 " and "ab1" the same key; blank text gives an empty key,
// which the index does not store.
QString storeKey(const QString &text)
{
    return text.trimmed().toLower();
}

// The session store an API store stands for, if any.
class SessionStoreIndex
{
public:
    // The index keeps a reference to the list and pointers to its elements, so the list must
    // outlive it and stay unchanged meanwhile.
    explicit SessionStoreIndex(const QList<StoreAccess> &stores)
        : m_stores(stores)
    {
        for (const StoreAccess &store : stores)
            m_byDocument.insert(payload::onlyDigits(store.document), &store); // later ones replace
        // Stores whose document has no digits all land under the empty key, which identifies none
        // of them.
        m_byDocument.remove(QString());
        for (const StoreAccess &store : stores) {
            // Ids and codes share one map. If the first store has code "7" and the second has id
            // "7", the key "7" stays with the first.
            for (const QString &key : {storeKey(store.id), storeKey(store.code)}) {
                if (!key.isEmpty() && !m_byKey.contains(key))
                    m_byKey.insert(key, &store); // the first to claim a key keeps it
            }
        }
    }

    // Returns null when there is no match; otherwise the pointer leads into the session list and
    // is valid only as long as that list.
    const StoreAccess *match(const DashboardStore &apiStore, qsizetype apiStoreCount) const
    {
        const QString digits = payload::onlyDigits(apiStore.document);
        // A document decides alone: unknown digits mean no match at all.
        if (!digits.isEmpty())
            return m_byDocument.value(digits);
        if (const StoreAccess *byId = m_byKey.value(storeKey(apiStore.id)))
            return byId;
        if (const StoreAccess *byCode = m_byKey.value(storeKey(apiStore.code)))
            return byCode;
        // With no document digits and no shared id or code, two lists of one store each are taken
        // to mean the same store.
        if (apiStoreCount == 1 && m_stores.size() == 1)
            return &m_stores.front();
        return nullptr;
    }

private:
    const QList<StoreAccess> &m_stores;
    QHash<QString, const StoreAccess *> m_byDocument;
    QHash<QString, const StoreAccess *> m_byKey;
};

} // namespace

DashboardStore DashboardStore::fromJson(const json::Object &o)
{
    DashboardStore store;
    store.id = payloadReader.text(o, {"id", "storeId"});
    store.code = payloadReader.text(o, {"code", "storeCode"});
    store.document = payloadReader.text(o, {"document", "cnpj"});
    store.tradeName = payloadReader.text(o, {"tradeName", "nomeFantasia"});
    store.legalName = payloadReader.text(o, {"legalName", "razaoSocial"});
    return store;
}

DashboardStore DashboardStore::fromAccess(const StoreAccess &store)
{
    // The session name goes into legalName and tradeName stays empty, so name() falls through to
    // it.
    return DashboardStore{store.id, store.code, store.document, QString(), store.name};
}

QString DashboardStore::name() const
{
    if (const QString trade = tradeName.trimmed(); !trade.isEmpty())
        return trade;
    if (const QString legal = legalName.trimmed(); !legal.isEmpty())
        return legal;
    return QStringLiteral("Filial ") + id;
}

QString DashboardStore::shortLabel() const
{
    return (code.trimmed().isEmpty() ? id : code) + QStringLiteral(" - ") + name();
}

QString DashboardStore::detailLabel() const
{
    const QString doc = document.trimmed();
    return doc.isEmpty() ? name() : doc + QStringLiteral(" - ") + name();
}

QString DashboardStore::queryId() const
{
    // A document written as 12.345.678/0001-95 is reduced to 14 digits and accepted; any other
    // length gives an empty id.
    const QString digits = payload::onlyDigits(document);
    return digits.size() == 14 ? digits : QString();
}

// The API's id is kept because it is the key of the selection. The session wins for code and trade
// name, the API for document and legal name, and the other side fills in blanks.
DashboardStore DashboardStore::mergeWithSessionStore(const StoreAccess &session) const
{
    const auto firstNonBlank = [](std::initializer_list<QString> candidates) {
        for (const QString &candidate : candidates) {
            if (!candidate.trimmed().isEmpty())
                return candidate;
        }
        return QString();
    };
    DashboardStore merged;
    merged.id = id;
    // _displayCode: the code users know from sign-in wins.
    merged.code = !session.code.trimmed().isEmpty() ? session.code.trimmed()
                  : !session.id.trimmed().isEmpty() ? session.id.trimmed()
                                                    : code;
    merged.document = firstNonBlank({document, session.document});
    merged.tradeName = firstNonBlank({session.name, tradeName});
    merged.legalName = firstNonBlank({legalName, session.name});
    return merged;
}

QList<DashboardStore> mergeStoreDirectory(const json::Array &apiStores,
                                          const QList<StoreAccess> &sessionStores)
{
    const SessionStoreIndex index(sessionStores);
    QList<DashboardStore> directory;
    directory.reserve(qsizetype(apiStores.size()) + sessionStores.size());
    // Holds the session's ids, not the API's, since the second loop tests session stores. Two API
    // stores may match the same session store, and both stay in the directory.
    QSet<QString> matchedIds;
    for (const json::Value &entry : apiStores) {
        if (!entry.is_object())
            continue;
        const DashboardStore apiStore = DashboardStore::fromJson(entry.get_object());
        const StoreAccess *session = index.match(apiStore, qsizetype(apiStores.size()));
        if (!session) {
            directory.append(apiStore);
            continue;
        }
        directory.append(apiStore.mergeWithSessionStore(*session));
        matchedIds.insert(session->id);
    }
    for (const StoreAccess &store : sessionStores) {
        if (!matchedIds.contains(store.id))
            directory.append(DashboardStore::fromAccess(store));
    }
    return directory;
}

QDebug operator<<(QDebug debug, const DashboardStore &s)
{
    QDebugStateSaver saver(debug);
    debug.nospace() << "DashboardStore(" << s.id << ", " << s.code << ", " << s.document << ", "
                    << s.tradeName << ", " << s.legalName << ')';
    return debug;
}

} // namespace orvex

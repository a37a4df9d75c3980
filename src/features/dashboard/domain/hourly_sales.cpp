/*
 * Reads hourly sales slots, alone or grouped by store, and prints them for debugging; the fields
 * accept an English or a Portuguese key, except the slot list itself.
 */
#include "features/dashboard/domain/hourly_sales.h"

#include "features/dashboard/domain/payload_readers.h"

namespace orvex {

using payload::salesReader;

HourlySaleSlot HourlySaleSlot::fromJson(const json::Object &o)
{
    HourlySaleSlot s;
    // The defaults come from the struct, so a slot without labels reads as 00:00 to 01:00 rather
    // than with blank ends.
    s.startLabel = salesReader.text(o, {"startLabel", "inicio"}, s.startLabel);
    s.endLabel = salesReader.text(o, {"endLabel", "fim"}, s.endLabel);
    s.total = salesReader.number(o, {"total", "valor"});
    s.share = salesReader.number(o, {"share", "participacao"});
    s.orders = salesReader.integer(o, {"orders", "pedidos"});
    return s;
}

StoreHourlySales StoreHourlySales::fromJson(const json::Object &o)
{
    StoreHourlySales s;
    s.storeId = salesReader.integer(o, {"storeId", "codFilial"});
    s.storeName = salesReader.text(o, {"storeName", "filialNome"}, s.storeName);
    // Slots inside a store are read as HourlySaleSlot records, so they share the keys and defaults
    // above.
    s.hourlySlots = payload::recordsOf<HourlySaleSlot>(salesReader.value(o, "slots"));
    return s;
}

QDebug operator<<(QDebug debug, const HourlySaleSlot &s)
{
    QDebugStateSaver saver(debug);
    debug.nospace() << "HourlySaleSlot(" << s.startLabel << ", " << s.endLabel << ", " << s.total
                    << ", " << s.share << ", " << s.orders << ')';
    return debug;
}

QDebug operator<<(QDebug debug, const StoreHourlySales &s)
{
    QDebugStateSaver saver(debug);
    // The slot list is printed through the HourlySaleSlot operator above.
    debug.nospace() << "StoreHourlySales(" << s.storeId << ", " << s.storeName << ", "
                    << s.hourlySlots << ')';
    return debug;
}

} // namespace orvex

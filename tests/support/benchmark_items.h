#pragma once

// A benchmark threshold set for tests: ticket bands from `ticketFrom` in
// steps of 20, the shop's usual receipts-per-m² and area-per-staff bands.
#include "features/dashboard/domain/operational_benchmark.h"

namespace orvex::test {

inline OperationalBenchmarkItem thresholdSet(const QString &uf,
                                             const QString &segmento,
                                             double ticketFrom = 40,
                                             bool custom = false)
{
    OperationalBenchmarkItem item;
    item.uf = uf;
    item.segmento = segmento;
    item.ticketRuimMax = ticketFrom;
    item.ticketRazoavelMin = ticketFrom;
    item.ticketRazoavelMax = ticketFrom + 20;
    item.ticketOkMin = ticketFrom + 20;
    item.cuponsM2RuimMax = 0.5;
    item.cuponsM2RazoavelMin = 0.5;
    item.cuponsM2RazoavelMax = 1.1;
    item.cuponsM2OkMin = 1.1;
    item.areaFuncionarioRuimMax = 16;
    item.areaFuncionarioRazoavelMin = 16;
    item.areaFuncionarioRazoavelMax = 24;
    item.areaFuncionarioOkMin = 24;
    item.customizado = custom;
    return item;
}

} // namespace orvex::test

#pragma once

// A dashboard page by name. The value is kept between runs (the office
// screen's pages) and is part of the scroll key, so a page keeps its value
// for good and a new page takes the next one; the navigation order is the
// page table's (dashboardPages()), not the values'. Widget-free, so that
// figures worked out without a screen can say which page shows them.
namespace orvex {

enum class DashboardPageId {
    overview,
    resumo,
    indicadores,
    vendas,
    financeiro,
    operacional,
    benchmark,
};

} // namespace orvex

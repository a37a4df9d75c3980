/*
 * Turns the finance payload's profitability object into a tree of totals, sections and products,
 * and prints that tree for debugging. Parsing runs top down: each level reads its own figures and
 * passes its nested list to payload::recordsOf, which yields the records of the level below.
 * Figures are stored as delivered; no total or margin is recomputed from the children. The
 * emptiness checks work on the finished structs, so an absent figure and a delivered zero count
 * alike.
 */
#include "features/dashboard/domain/rentabilidade_data.h"

#include "features/dashboard/domain/payload_readers.h"

namespace orvex {

using payload::financeReader;

RentabilidadeProdutoData RentabilidadeProdutoData::fromJson(const json::Object &o)
{
    RentabilidadeProdutoData p;
    // p.nome still holds its in-class default here; passing it as the fallback keeps "Produto"
    // defined in the header alone.
    p.nome = financeReader.text(o, {"nome", "produto", "name"}, p.nome);
    p.quantidade = financeReader.number(o, {"quantidade", "quantity"});
    p.vendaTotal = financeReader.number(o, {"vendaTotal", "salesTotal"});
    p.lucroBruto = financeReader.number(o, {"lucroBruto", "profitTotal"});
    p.margemBruta = financeReader.number(o, {"margemBruta", "margin"});
    return p;
}

RentabilidadeSecaoData RentabilidadeSecaoData::fromJson(const json::Object &o)
{
    RentabilidadeSecaoData s;
    s.nome = financeReader.text(o, {"nome"}, s.nome);
    s.vendaTotal = financeReader.number(o, {"vendaTotal"});
    s.ultimoCusto = financeReader.number(o, {"ultimoCusto"});
    s.lucroBruto = financeReader.number(o, {"lucroBruto"});
    s.margemBruta = financeReader.number(o, {"margemBruta"});
    s.produtos = payload::recordsOf<RentabilidadeProdutoData>(financeReader.value(o, "produtos"));
    return s;
}

// The name does not count, so a section with a name and only zeros reports no data. A product list
// counts as soon as it has one entry, even if that product's figures are all zero.
bool RentabilidadeSecaoData::hasData() const
{
    return vendaTotal != 0 || ultimoCusto != 0 || lucroBruto != 0 || margemBruta != 0 ||
           !produtos.isEmpty();
}

RentabilidadeData RentabilidadeData::fromJson(const json::Object &o)
{
    RentabilidadeData r;
    r.vendaTotal = financeReader.number(o, {"vendaTotal"});
    r.ultimoCusto = financeReader.number(o, {"ultimoCusto"});
    r.lucroBruto = financeReader.number(o, {"lucroBruto"});
    r.margemBruta = financeReader.number(o, {"margemBruta"});
    r.secoes = payload::recordsOf<RentabilidadeSecaoData>(financeReader.value(o, "secoes"));
    return r;
}

bool RentabilidadeData::hasData() const
{
    if (vendaTotal != 0 || ultimoCusto != 0 || lucroBruto != 0 || margemBruta != 0)
        return true;
    // A non-empty list is not enough: ten named sections without figures or products still give
    // false, and so does an empty list.
    return std::any_of(
        secoes.begin(), secoes.end(), [](const auto &secao) { return secao.hasData(); });
}

QDebug operator<<(QDebug debug, const RentabilidadeProdutoData &p)
{
    QDebugStateSaver saver(debug);
    debug.nospace() << "RentabilidadeProdutoData(" << p.nome << ", " << p.quantidade << ", "
                    << p.vendaTotal << ", " << p.lucroBruto << ", " << p.margemBruta << ')';
    return debug;
}

QDebug operator<<(QDebug debug, const RentabilidadeSecaoData &s)
{
    // Restores the caller's spacing on return, which nospace() below would otherwise leave
    // changed.
    QDebugStateSaver saver(debug);
    debug.nospace() << "RentabilidadeSecaoData(" << s.nome << ", " << s.vendaTotal << ", "
                    << s.ultimoCusto << ", " << s.lucroBruto << ", " << s.margemBruta << ", "
                    << s.produtos << ')';
    return debug;
}

QDebug operator<<(QDebug debug, const RentabilidadeData &r)
{
    QDebugStateSaver saver(debug);
    debug.nospace() << "RentabilidadeData(" << r.vendaTotal << ", " << r.ultimoCusto << ", "
                    << r.lucroBruto << ", " << r.margemBruta << ", " << r.secoes << ')';
    return debug;
}

} // namespace orvex

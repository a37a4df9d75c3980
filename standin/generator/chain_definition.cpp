/*
 * Builds the fixed list of company groups and stores from which the rest of the sample data grows.
 * chainDefinition() puts the main network first, taken from mainNetwork(), and then adds three
 * small groups that are the same for both dataset kinds. The kind decides the main network's
 * stores: seven written out by hand for demo, sixty derived from a city table for large. Nothing
 * here is random or kept between calls, so the same kind gives the same list in the same order,
 * and the numbering of stores and branches relies on that.
 */
#include "generator/chain_definition.h"

#include <cstdio>

namespace orvex::standin {
namespace {

// One row of the city table. The members point at string literals, which live as long as the
// program, so a row owns nothing.
struct CityInfo
{
    const char *city;
    const char *uf;
    const char *district;
};

// Cities and districts where the large network spreads its stores.
const CityInfo largeNetworkCities[] = {
    {"Sao Paulo", "SP", "Mooca"},
    {"Sao Paulo", "SP", "Santana"},
    {"Sao Paulo", "SP", "Lapa"},
    {"Sao Paulo", "SP", "Tatuape"},
    {"Sao Paulo", "SP", "Butanta"},
    {"Guarulhos", "SP", "Centro"},
    {"Santo Andre", "SP", "Jardim"},
    {"Sorocaba", "SP", "Campolim"},
    {"Ribeirao Preto", "SP", "Jardim Iraja"},
    {"Sao Jose dos Campos", "SP", "Aquarius"},
    {"Santos", "SP", "Gonzaga"},
    {"Jundiai", "SP", "Anhangabau"},
    {"Campinas", "SP", "Cambui"},
    {"Piracicaba", "SP", "Centro"},
    {"Bauru", "SP", "Vila Universitaria"},
    {"Curitiba", "PR", "Batel"},
    {"Curitiba", "PR", "Portao"},
    {"Londrina", "PR", "Gleba Palhano"},
    {"Maringa", "PR", "Zona 7"},
    {"Ponta Grossa", "PR", "Oficinas"},
    {"Cascavel", "PR", "Centro"},
    {"Joinville", "SC", "America"},
    {"Florianopolis", "SC", "Trindade"},
    {"Blumenau", "SC", "Velha"},
    {"Chapeco", "SC", "Passo dos Fortes"},
    {"Belo Horizonte", "MG", "Savassi"},
    {"Belo Horizonte", "MG", "Pampulha"},
    {"Uberlandia", "MG", "Santa Monica"},
    {"Juiz de Fora", "MG", "Sao Mateus"},
    {"Contagem", "MG", "Eldorado"},
    {"Rio de Janeiro", "RJ", "Tijuca"},
    {"Rio de Janeiro", "RJ", "Barra da Tijuca"},
    {"Niteroi", "RJ", "Icarai"},
    {"Nova Iguacu", "RJ", "Centro"},
    {"Petropolis", "RJ", "Centro"},
    {"Porto Alegre", "RS", "Moinhos de Vento"},
    {"Caxias do Sul", "RS", "Sao Pelegrino"},
    {"Pelotas", "RS", "Centro"},
    {"Goiania", "GO", "Setor Bueno"},
    {"Anapolis", "GO", "Jundiai"},
    {"Brasilia", "DF", "Asa Sul"},
    {"Brasilia", "DF", "Taguatinga"},
    {"Campo Grande", "MS", "Centro"},
    {"Cuiaba", "MT", "Goiabeiras"},
    {"Salvador", "BA", "Pituba"},
    {"Feira de Santana", "BA", "Centro"},
    {"Recife", "PE", "Boa Viagem"},
    {"Caruaru", "PE", "Mauricio de Nassau"},
    {"Fortaleza", "CE", "Aldeota"},
    {"Natal", "RN", "Lagoa Nova"},
    {"Joao Pessoa", "PB", "Manaira"},
    {"Maceio", "AL", "Ponta Verde"},
    {"Aracaju", "SE", "Jardins"},
    {"Vitoria", "ES", "Praia do Canto"},
    {"Vila Velha", "ES", "Itapua"},
    {"Sao Luis", "MA", "Renascenca"},
    {"Teresina", "PI", "Jockey"},
    {"Belem", "PA", "Umarizal"},
    {"Manaus", "AM", "Adrianopolis"},
    {"Palmas", "TO", "Plano Diretor Sul"},
};

// Cycled by store index, so repeats act as weights: of six stores, three are Supermercado and the
// other segments get one each. Sixty stores give 30, 10, 10 and 10. A change of length must be
// matched by the modulo in mainNetwork().
const char *largeNetworkSegments[] = {
    "Supermercado", "Supermercado", "Hipermercado", "Atacarejo", "Supermercado", "Vizinhanca"};

// generateBenchmarks() looks for id 101 to choose the store left without a profile. With another
// id here alone, no store would be left out.
GroupDefinition mainNetwork(DatasetKind kind)
{
    // Equal tenant fields are the plain case: the login already lists the operational tenant.
    GroupDefinition group{101,
                          "Rede Bom Preco",
                          "Bom Preco Comercio de Alimentos S/A",
                          "tn-bompreco-7f3a9c",
                          "tn-bompreco-7f3a9c",
                          "31457802",
                          {}};
    if (kind == DatasetKind::demo) {
        group.stores = {
            {"Bom Preco Mooca", "Sao Paulo", "SP", "Supermercado", 96},
            {"Bom Preco Santana", "Sao Paulo", "SP", "Supermercado", 80},
            {"Bom Preco Campinas", "Campinas", "SP", "Hipermercado", 70},
            {"Bom Preco Curitiba Batel", "Curitiba", "PR", "Supermercado", 44},
            {"Bom Preco Atacarejo Joinville", "Joinville", "SC", "Atacarejo", 30},
            {"Bom Preco Savassi", "Belo Horizonte", "MG", "Supermercado", 26},
            {"Bom Preco Express Pinheiros", "Sao Paulo", "SP", "Vizinhanca", 5},
        };
        return group;
    }
    // The table has sixty rows, one for each store made below, so the modulo wraps only if the
    // loop grows or rows are removed.
    const int cityCount =
        static_cast<int>(sizeof largeNetworkCities / sizeof largeNetworkCities[0]);
    for (int i = 0; i < 60; ++i) {
        const CityInfo &city = largeNetworkCities[i % cityCount];
        StoreDefinition store;
        // "Centro" occurs in several cities, so the city is added there to keep trade names apart:
        // "Centro Guarulhos" and "Centro Piracicaba" instead of "Centro" twice.
        store.tradeName =
            std::string("Bom Preco ") + city.district +
            (city.district == std::string("Centro") ? std::string(" ") + city.city : "");
        store.city = city.city;
        store.uf = city.uf;
        store.segment = largeNetworkSegments[i % 6];
        // Ages start at 18 months and stay below 108, in steps of seven that wrap at 90: index 12
        // gives 18 + 84 = 102, index 13 gives 18 + 91 % 90 = 19. The last store gets 5 months,
        // which makes it the newest by a wide margin, and generateBenchmarks() singles that store
        // out.
        store.openedMonthsAgo = i == 59 ? 5 : 18 + (i * 7) % 90;
        group.stores.push_back(store);
    }
    return group;
}

} // namespace

// generateStores() numbers the stores in this order and draws their figures from one random
// stream. A store inserted in the middle shifts the ids and figures of those after it; one added
// at the very end leaves the others as they were.
std::vector<GroupDefinition> chainDefinition(DatasetKind kind)
{
    std::vector<GroupDefinition> groups;
    groups.push_back(mainNetwork(kind));
    // The business-group id copied into the tenant field: the client asks the platform
    // for the real tenant first.
    groups.push_back({102,
                      "Mercado Familia Souza",
                      "Souza e Filhos Comercio de Alimentos Ltda",
                      "tn-souza-19c2e4",
                      "102",
                      "27816345",
                      {{"Mercado Souza Centro", "Goiania", "GO", "Vizinhanca", 120},
                       {"Mercado Souza Jardim America", "Goiania", "GO", "Vizinhanca", 40}}});
    // No operational tenant yet.
    groups.push_back({103,
                      "Supermercados Vale Verde",
                      "Vale Verde Supermercados Ltda",
                      "",
                      "",
                      "40932176",
                      {{"Vale Verde Centro", "Caxias do Sul", "RS", "Supermercado", 64},
                       {"Vale Verde Sao Pelegrino", "Caxias do Sul", "RS", "Supermercado", 30}}});
    // The login lists an outdated tenant that the ERP no longer knows.
    groups.push_back({104,
                      "Atacarejo Serra Azul",
                      "Serra Azul Atacado e Varejo S/A",
                      "tn-serraazul-b81d07",
                      "tn-serraazul-legado",
                      "18564093",
                      {{"Serra Azul Feira de Santana", "Feira de Santana", "BA", "Atacarejo", 50},
                       {"Serra Azul Salvador Paralela", "Salvador", "BA", "Atacarejo", 34},
                       {"Serra Azul Caruaru", "Caruaru", "PE", "Atacarejo", 20}}});
    return groups;
}

int productCount(DatasetKind kind)
{
    return kind == DatasetKind::demo ? 2000 : 20000;
}

// Part of the build stamp in dataset_builder.cpp, so a changed name makes existing files count as
// outdated.
const char *datasetName(DatasetKind kind)
{
    return kind == DatasetKind::demo ? "demo" : "large";
}

} // namespace orvex::standin

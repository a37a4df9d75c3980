/*
 * Holds the fixed text and prices from which the sample catalogue is made: sections of item
 * templates, plus a list of supplier names. catalog_generator.cpp multiplies each template into
 * products by brand, size, variant, pack and product line, and numbers sections and suppliers by
 * their position. Order is therefore part of the data, and moving an entry can change ids, prices
 * or suppliers in a generated database. Both accessors build their list once, on first use, and
 * hand out references to it.
 */
#include "generator/catalog_templates.h"

namespace orvex::standin {
namespace {

// Builds the section table that catalogTemplates() keeps. An item yields brands times sizes times
// variants as single products: the first row has 5, 2 and 3, so 30. Six pack sizes can raise that
// to 180 and four product lines to 720, while items with unit KG stay at their single products.
// Brands and sizes need at least one entry each, because the generator loops over them and an
// empty list gives no product. Adding or removing an entry shifts the ids of products behind it
// and changes the multipack shuffle, so the same seed then gives another catalogue.
std::vector<SectionTemplate> buildTemplates()
{
    // Marks an item without variants. addCandidates swaps the empty list for one blank variant, so
    // the item still gives one product per brand and size: OLEO DE SOJA has 4 brands and 1 size,
    // which makes 4 single products with no variant word in their descriptions.
    const std::vector<std::string> none;
    // A section's position plus one becomes its section_id, and supplierFor finds its suppliers by
    // the same position, so a new section needs a matching row there. Within an item, the first
    // brand is priced at 1.12 times the base and gets 1.6 times the popularity; sizes are priced
    // by place, the second at 2.7 times the first. Brands, sizes and variants are all lists of
    // text, so swapping two still compiles. The unit, not the size, decides whether goods are
    // weighed. Keep the text ASCII: the short description cuts at 24 bytes and could split a
    // multi-byte character.
    return {
        {"MERCEARIA", 0.22, 17.0, true, {
            {"ARROZ", {"TIO JOAO", "CAMIL", "PRATO FINO", "BLUE VILLE", "URBANO"}, {"1KG", "5KG"}, {"TIPO 1", "PARBOILIZADO", "INTEGRAL"}, "PCT", 6.49},
            {"FEIJAO", {"CAMIL", "KICALDO", "TIO JOAO", "BROTO LEGAL"}, {"1KG"}, {"CARIOCA", "PRETO", "FRADINHO"}, "PCT", 7.99},
            {"ACUCAR", {"UNIAO", "DA BARRA", "CARAVELAS", "ALTO ALEGRE"}, {"1KG", "5KG"}, {"REFINADO", "CRISTAL", "DEMERARA"}, "PCT", 4.59},
            {"OLEO DE SOJA", {"SOYA", "LIZA", "COCAMAR", "CONCORDIA"}, {"900ML"}, none, "UN", 7.49},
            {"CAFE", {"PILAO", "MELITTA", "TRES CORACOES", "CAFE DO PONTO", "SANTA CLARA"}, {"250G", "500G"}, {"TRADICIONAL", "EXTRA FORTE", "GOURMET"}, "PCT", 12.90},
            {"MACARRAO", {"RENATA", "BARILLA", "DONA BENTA", "ADRIA", "FORTALEZA"}, {"500G", "1KG"}, {"ESPAGUETE", "PARAFUSO", "PENNE", "AVE MARIA"}, "PCT", 4.29},
            {"FARINHA DE TRIGO", {"DONA BENTA", "RENATA", "SOL", "VENTURELLI"}, {"1KG", "5KG"}, {"TIPO 1", "COM FERMENTO"}, "PCT", 5.49},
            {"MOLHO DE TOMATE", {"POMAROLA", "HEINZ", "QUERO", "FUGINI", "ELEFANTE"}, {"300G", "520G"}, {"TRADICIONAL", "MANJERICAO", "CASEIRO"}, "UN", 2.99},
            {"SARDINHA", {"GOMES DA COSTA", "COQUEIRO", "PESCADOR"}, {"125G"}, {"EM OLEO", "AO MOLHO DE TOMATE"}, "UN", 6.29},
            {"MILHO VERDE", {"QUERO", "BONDUELLE", "PREDILECTA", "FUGINI"}, {"170G", "200G"}, none, "UN", 3.79},
            {"SAL REFINADO", {"CISNE", "LEBRE", "MASTER"}, {"1KG"}, {"IODADO", "MARINHO"}, "PCT", 2.49},
            {"FAROFA PRONTA", {"YOKI", "KINKAS", "ZAAZ"}, {"250G", "500G"}, {"TRADICIONAL", "APIMENTADA", "COM BACON"}, "PCT", 4.99},
        }},
        {"BEBIDAS", 0.26, 9.0, true, {
            {"REFRIGERANTE", {"COCA-COLA", "GUARANA ANTARCTICA", "FANTA", "SPRITE", "PEPSI", "SUKITA"}, {"350ML", "2L", "600ML"}, {"ORIGINAL", "ZERO"}, "UN", 3.49},
            {"SUCO", {"DEL VALLE", "MAGUARY", "SUFRESH", "DAFRUTA"}, {"1L", "200ML"}, {"UVA", "LARANJA", "PESSEGO", "MARACUJA", "CAJU"}, "UN", 7.99},
            {"AGUA MINERAL", {"CRYSTAL", "BONAFONT", "MINALBA", "SAO LOURENCO", "INDAIA"}, {"500ML", "1,5L", "5L"}, {"SEM GAS", "COM GAS"}, "UN", 1.99},
            {"CHA GELADO", {"MATTE LEAO", "LIPTON", "FEEL GOOD"}, {"1,5L", "300ML"}, {"NATURAL", "LIMAO", "PESSEGO"}, "UN", 6.49},
            {"ENERGETICO", {"RED BULL", "MONSTER", "TNT", "FUSION"}, {"250ML", "473ML"}, {"TRADICIONAL", "ZERO", "TROPICAL"}, "UN", 8.99},
            {"ISOTONICO", {"GATORADE", "POWERADE"}, {"500ML"}, {"LIMAO", "LARANJA", "UVA", "MORANGO"}, "UN", 5.49},
        }},
        {"BEBIDAS ALCOOLICAS", 0.24, 6.0, true, {
            {"CERVEJA", {"SKOL", "BRAHMA", "ITAIPAVA", "HEINEKEN", "AMSTEL", "BUDWEISER", "ORIGINAL", "STELLA ARTOIS"}, {"LATA 350ML", "LONG NECK 330ML", "LATAO 473ML"}, {"PILSEN", "PURO MALTE"}, "UN", 3.29},
            {"VINHO", {"PERGOLA", "SANTA HELENA", "CASILLERO DEL DIABLO", "CHALISE", "QUINTA DO MORGADO"}, {"750ML"}, {"TINTO SECO", "TINTO SUAVE", "BRANCO SECO"}, "UN", 24.90},
            {"CACHACA", {"51", "YPIOCA", "PITU", "VELHO BARREIRO", "SELETA"}, {"965ML"}, {"PRATA", "OURO"}, "UN", 14.90},
            {"VODKA", {"SMIRNOFF", "ORLOFF", "ABSOLUT"}, {"998ML"}, none, "UN", 36.90},
        }},
        {"LATICINIOS", 0.19, 9.0, true, {
            {"LEITE", {"PIRACANJUBA", "ITALAC", "PARMALAT", "ITAMBE", "NINHO", "JUSSARA"}, {"1L"}, {"INTEGRAL", "SEMIDESNATADO", "DESNATADO", "ZERO LACTOSE"}, "UN", 4.79},
            {"IOGURTE", {"DANONE", "NESTLE", "BATAVO", "VIGOR", "ITAMBE"}, {"170G", "900G"}, {"NATURAL", "MORANGO", "GREGO", "COCO"}, "UN", 3.49},
            {"QUEIJO MUSSARELA", {"TIROLEZ", "PRESIDENT", "POLENGHI", "SCALA"}, {"150G", "500G"}, {"FATIADO", "PECA"}, "PCT", 11.90},
            {"MANTEIGA", {"AVIACAO", "PRESIDENT", "ITAMBE", "TIROLEZ"}, {"200G", "500G"}, {"COM SAL", "SEM SAL"}, "UN", 12.90},
            {"REQUEIJAO", {"CATUPIRY", "VIGOR", "DANONE", "ITAMBE", "POLENGHI"}, {"200G"}, {"TRADICIONAL", "LIGHT", "CHEDDAR"}, "UN", 8.49},
            {"CREME DE LEITE", {"NESTLE", "ITALAC", "PIRACANJUBA"}, {"200G"}, none, "UN", 3.29},
            {"LEITE CONDENSADO", {"MOCA", "ITALAC", "PIRACANJUBA", "ITAMBE"}, {"395G"}, none, "UN", 6.99},
            {"MARGARINA", {"QUALY", "DELINE", "DORIANA", "BECEL"}, {"250G", "500G"}, {"COM SAL", "SEM SAL"}, "UN", 5.99},
        }},
        {"FRIOS E EMBUTIDOS", 0.28, 5.0, true, {
            {"PRESUNTO", {"SADIA", "PERDIGAO", "SEARA", "AURORA"}, {"KG"}, {"COZIDO FATIADO", "SEM CAPA"}, "KG", 32.90},
            {"MORTADELA", {"SADIA", "PERDIGAO", "SEARA", "CERATTI"}, {"KG"}, {"TRADICIONAL", "DEFUMADA", "COM AZEITONA"}, "KG", 19.90},
            {"SALSICHA", {"SADIA", "PERDIGAO", "SEARA", "AURORA"}, {"500G", "KG"}, {"HOT DOG", "DE FRANGO"}, "PCT", 9.90},
            {"LINGUICA TOSCANA", {"SADIA", "PERDIGAO", "SEARA", "AURORA"}, {"KG"}, {"TRADICIONAL", "APIMENTADA"}, "KG", 22.90},
            {"PEITO DE PERU", {"SADIA", "PERDIGAO", "SEARA"}, {"KG"}, {"DEFUMADO", "LIGHT"}, "KG", 59.90},
        }},
        {"ACOUGUE", 0.21, 11.0, true, {
            {"CARNE BOVINA", {"FRIBOI", "SWIFT", "MAFRIG", "MINERVA"}, {"KG"}, {"PATINHO", "ALCATRA", "CONTRAFILE", "PICANHA", "FRALDINHA", "ACEM", "MUSCULO", "COSTELA"}, "KG", 39.90},
            {"FRANGO", {"SADIA", "PERDIGAO", "SEARA", "COPACOL"}, {"KG"}, {"INTEIRO CONGELADO", "PEITO", "COXA E SOBRECOXA", "FILE DE PEITO", "ASA"}, "KG", 12.90},
            {"CARNE SUINA", {"AURORA", "FRIMESA", "SADIA"}, {"KG"}, {"LOMBO", "PERNIL", "COSTELINHA", "BISTECA"}, "KG", 21.90},
            {"CARNE MOIDA", {"FRIBOI", "SWIFT"}, {"500G"}, {"PATINHO", "ACEM"}, "PCT", 19.90},
        }},
        {"HORTIFRUTI", 0.32, 5.5, true, {
            {"BANANA", {""}, {"KG"}, {"PRATA", "NANICA", "MACA", "DA TERRA"}, "KG", 5.99},
            {"TOMATE", {""}, {"KG"}, {"ITALIANO", "CARMEM", "CEREJA"}, "KG", 7.49},
            {"BATATA", {""}, {"KG"}, {"INGLESA", "DOCE", "BAROA"}, "KG", 5.49},
            {"CEBOLA", {""}, {"KG"}, {"NACIONAL", "ROXA"}, "KG", 4.99},
            {"MACA", {""}, {"KG"}, {"GALA", "FUJI", "VERDE"}, "KG", 9.99},
            {"LARANJA", {""}, {"KG"}, {"PERA", "LIMA", "BAHIA"}, "KG", 3.99},
            {"ALFACE", {""}, {"UN"}, {"CRESPA", "AMERICANA", "HIDROPONICA"}, "UN", 2.99},
            {"MAMAO", {""}, {"KG"}, {"FORMOSA", "PAPAYA"}, "KG", 6.99},
        }},
        {"PADARIA", 0.45, 5.0, true, {
            {"PAO FRANCES", {"PADARIA PROPRIA"}, {"KG"}, none, "KG", 16.90},
            {"PAO DE FORMA", {"PULLMAN", "WICKBOLD", "SEVEN BOYS", "VISCONTI"}, {"400G", "500G"}, {"TRADICIONAL", "INTEGRAL", "SEM CASCA"}, "PCT", 8.49},
            {"BOLO", {"PADARIA PROPRIA", "BAUDUCCO", "ANA MARIA"}, {"UN"}, {"CHOCOLATE", "FUBA", "LARANJA", "CENOURA"}, "UN", 12.90},
            {"PAO DE QUEIJO", {"FORNO DE MINAS", "PADARIA PROPRIA"}, {"KG", "400G"}, none, "PCT", 14.90},
        }},
        {"MATINAIS", 0.25, 4.0, true, {
            {"ACHOCOLATADO", {"NESCAU", "TODDY", "OVOMALTINE"}, {"400G", "800G"}, {"TRADICIONAL", "ZERO ACUCAR"}, "UN", 8.99},
            {"CEREAL MATINAL", {"NESTLE", "KELLOGGS", "NESFIT"}, {"250G", "500G"}, {"SUCRILHOS", "CORN FLAKES", "GRANOLA"}, "UN", 13.90},
            {"AVEIA", {"QUAKER", "YOKI", "NESTLE"}, {"170G", "450G"}, {"FLOCOS", "FLOCOS FINOS", "FARELO"}, "UN", 5.99},
            {"GELEIA", {"QUEENSBERRY", "RITTER", "STA AMALIA"}, {"320G"}, {"MORANGO", "UVA", "DAMASCO"}, "UN", 11.90},
        }},
        {"BISCOITOS E SNACKS", 0.30, 5.0, true, {
            {"BISCOITO", {"NESTLE", "MARILAN", "PIRAQUE", "BAUDUCCO", "VITARELLA", "FORTALEZA", "MABEL"}, {"140G", "375G"}, {"RECHEADO CHOCOLATE", "CREAM CRACKER", "MAIZENA", "AGUA E SAL", "WAFER MORANGO"}, "PCT", 3.49},
            {"BATATA PALHA", {"YOKI", "ELMA CHIPS", "KROKERO"}, {"120G"}, {"TRADICIONAL", "EXTRAFINA"}, "PCT", 6.49},
            {"SALGADINHO", {"ELMA CHIPS", "YOKI", "PRINGLES"}, {"100G", "167G"}, {"QUEIJO", "CHURRASCO", "ORIGINAL", "CEBOLA E SALSA"}, "PCT", 8.90},
            {"CHOCOLATE", {"LACTA", "NESTLE", "GAROTO", "HERSHEYS"}, {"90G", "165G"}, {"AO LEITE", "MEIO AMARGO", "BRANCO", "CROCANTE"}, "UN", 6.99},
        }},
        {"CONGELADOS", 0.29, 4.0, true, {
            {"PIZZA CONGELADA", {"SADIA", "PERDIGAO", "SEARA"}, {"460G"}, {"MUSSARELA", "CALABRESA", "FRANGO COM CATUPIRY", "PORTUGUESA"}, "UN", 17.90},
            {"LASANHA", {"SADIA", "PERDIGAO", "SEARA"}, {"600G"}, {"BOLONHESA", "QUATRO QUEIJOS", "FRANGO"}, "UN", 16.90},
            {"EMPANADO DE FRANGO", {"SADIA", "PERDIGAO", "SEARA"}, {"300G", "1KG"}, {"TRADICIONAL", "CROCANTE"}, "PCT", 10.90},
            {"SORVETE", {"KIBON", "NESTLE", "FROSTY"}, {"1,5L", "2L"}, {"NAPOLITANO", "CHOCOLATE", "CREME", "FLOCOS"}, "UN", 21.90},
            {"HAMBURGUER", {"SADIA", "SEARA", "FRIBOI"}, {"672G"}, {"BOVINO", "FRANGO"}, "CX", 18.90},
        }},
        {"LIMPEZA", 0.27, 7.0, true, {
            {"SABAO EM PO", {"OMO", "BRILHANTE", "TIXAN YPE", "ARIEL", "SURF"}, {"800G", "1,6KG"}, {"MULTIACAO", "LAVAGEM PERFEITA"}, "CX", 13.90},
            {"DETERGENTE", {"YPE", "LIMPOL", "MINUANO", "ODD"}, {"500ML"}, {"NEUTRO", "COCO", "LIMAO", "CLEAR"}, "UN", 2.49},
            {"AMACIANTE", {"COMFORT", "DOWNY", "YPE", "MON BIJOU"}, {"2L", "500ML"}, {"CONCENTRADO", "TRADICIONAL"}, "UN", 14.90},
            {"AGUA SANITARIA", {"QBOA", "YPE", "CANDURA"}, {"1L", "2L"}, none, "UN", 3.99},
            {"DESINFETANTE", {"PINHO SOL", "VEJA", "YPE", "LYSOFORM"}, {"500ML", "2L"}, {"LAVANDA", "EUCALIPTO", "FLORAL", "PINHO"}, "UN", 5.99},
            {"ESPONJA", {"SCOTCH-BRITE", "ASSOLAN", "BETTANIN"}, {"PCT 3UN"}, {"MULTIUSO", "ANTIADERENTE"}, "PCT", 4.49},
            {"PAPEL TOALHA", {"SNOB", "KITCHEN", "SCOTT"}, {"2 ROLOS"}, none, "PCT", 5.99},
        }},
        {"HIGIENE E PERFUMARIA", 0.33, 6.0, true, {
            {"PAPEL HIGIENICO", {"NEVE", "PERSONAL", "SCOTT", "MILI", "FOFINHO"}, {"12 ROLOS", "4 ROLOS"}, {"FOLHA DUPLA", "FOLHA SIMPLES"}, "PCT", 19.90},
            {"SABONETE", {"DOVE", "LUX", "PROTEX", "NIVEA", "PALMOLIVE", "GRANADO"}, {"85G", "90G"}, {"ORIGINAL", "ERVA DOCE", "AVEIA", "ANTIBACTERIANO"}, "UN", 2.99},
            {"CREME DENTAL", {"COLGATE", "ORAL-B", "SORRISO", "CLOSE UP", "SENSODYNE"}, {"90G"}, {"TRIPLA ACAO", "BRANQUEADOR", "SENSIVEL"}, "UN", 4.99},
            {"SHAMPOO", {"SEDA", "PANTENE", "ELSEVE", "DOVE", "HEAD AND SHOULDERS", "CLEAR"}, {"325ML", "400ML"}, {"CACHOS", "LISO", "RESTAURACAO", "ANTICASPA"}, "UN", 16.90},
            {"DESODORANTE", {"REXONA", "NIVEA", "DOVE", "AXE", "MONANGE"}, {"150ML"}, {"AEROSOL MEN", "AEROSOL WOMEN", "ROLL-ON"}, "UN", 14.90},
            {"FRALDA DESCARTAVEL", {"PAMPERS", "HUGGIES", "MAMYPOKO", "TURMA DA MONICA"}, {"P", "M", "G", "XG"}, {"PACOTAO"}, "PCT", 49.90},
        }},
        {"PET", 0.31, 2.0, true, {
            {"RACAO", {"PEDIGREE", "WHISKAS", "GOLDEN", "PREMIER", "DOG CHOW"}, {"1KG", "10,1KG"}, {"ADULTO CARNE", "FILHOTE", "GATOS PEIXE"}, "PCT", 19.90},
            {"AREIA SANITARIA", {"PIPICAT", "CHALESCO"}, {"4KG"}, {"TRADICIONAL", "PERFUMADA"}, "PCT", 12.90},
        }},
        {"BAZAR", 0.38, 2.0, true, {
            {"PILHA", {"DURACELL", "RAYOVAC", "PANASONIC"}, {"AA C/2", "AAA C/2"}, {"ALCALINA"}, "UN", 11.90},
            {"CARVAO VEGETAL", {"BOM FOGO", "CARVAO NOBRE"}, {"3KG", "5KG"}, none, "PCT", 17.90},
            {"PAPEL ALUMINIO", {"WYDA", "ALUMINIO BRASIL"}, {"30CM X 7,5M"}, none, "UN", 6.49},
            {"COPO DESCARTAVEL", {"COPOBRAS", "TOTALPLAST"}, {"200ML C/100"}, none, "PCT", 5.99},
        }},
        {"USO E CONSUMO", 0.0, 0.0, false, {
            {"SACOLA PLASTICA", {"EMBALAGENS SUL"}, {"FARDO 1000UN"}, {"BRANCA 40X50", "REFORCADA 50X60"}, "CX", 89.90},
            {"BOBINA PAPEL TERMICO", {"MAXPRINT", "REGISPEL"}, {"80MMX40M", "57MMX30M"}, none, "CX", 129.90},
            {"LUVA DESCARTAVEL", {"SUPERMAX", "VOLK"}, {"CX 100UN"}, {"NITRILICA", "VINIL"}, "CX", 39.90},
            {"DETERGENTE USO INTERNO", {"DIVERSEY", "YPE PROFISSIONAL"}, {"GALAO 5L"}, none, "UN", 49.90},
            {"ETIQUETA GONDOLA", {"PIMACO", "ETIQUETAS SP"}, {"ROLO 1000UN"}, none, "UN", 24.90},
            {"TOUCA DESCARTAVEL", {"TALGE", "DESCARPACK"}, {"PCT 100UN"}, none, "PCT", 19.90},
        }},
    };
}

} // namespace

// Gives access to the shared section table. The generator keeps pointers into it: Candidate::item
// is the address of an element here and is read again during pricing, after enumerateCandidates
// has returned. The result must therefore remain one long-lived object; returning a copy would
// leave those pointers dangling. Callers that keep pointers should also bind the result to a
// reference, as the generator does, since pointers into a local copy would die with it.
const std::vector<SectionTemplate> &catalogTemplates()
{
    // A function-local static is built on the first call, and the language makes that happen once
    // even if several threads arrive together. Keeping it matters because one run asks for the
    // table repeatedly: each enumerateCandidates call reads it, and chooseCandidates can make up
    // to ten such calls, one per level and one to measure the base items.
    static const std::vector<SectionTemplate> templates = buildTemplates();
    // The const reference keeps callers from editing the table. An edit would alter later
    // catalogues in the same process, and growing a list could move elements that candidates still
    // point to.
    return templates;
}

// Supplier names in id order. insertSectionsAndSuppliers stores position plus one as the id, while
// supplierFor holds those ids as plain numbers, so the two must change together. For example,
// HORTIFRUTI is at section position 6, its row in supplierFor is {12}, and 12 is the twelfth name
// below. A name inserted at the top would make that same 12 mean the name that used to be
// eleventh.
const std::vector<std::string> &supplierNames()
{
    // Eighteen names, so ids run from 1 to 18. A name added at the end leaves existing ids alone,
    // but the sixteen sections draw from fixed rows in supplierFor, so it gets no products until
    // its id is put in a row. The fallback for a section without a row draws from the whole range,
    // with this list's size as the upper bound. Removing the last name would leave USO E CONSUMO,
    // whose one supplier is 18, pointing to an id that is no longer inserted.
    static const std::vector<std::string> names = {
        "Atacadao Distribuicao Ltda", "Martins Comercio e Servicos de Distribuicao S/A",
        "Makro Atacadista S/A", "Assai Atacadista Ltda", "Distribuidora Sao Jorge Ltda",
        "BRF S/A", "JBS Alimentos S/A", "Nestle Brasil Ltda", "Ambev S/A", "Unilever Brasil Ltda",
        "Coca-Cola FEMSA Brasil", "Ceagesp Hortifruti Comercio Ltda", "Camil Alimentos S/A",
        "Ype Quimica Amparo Ltda", "Procter e Gamble do Brasil", "Piracanjuba Laticinios Ltda",
        "M Dias Branco S/A", "Embalagens Sul Ltda"};
    return names;
}

} // namespace orvex::standin

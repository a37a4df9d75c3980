/*
 * Turns the command line into StandinOptions, or into an error text for the user. parseOptions
 * reads the arguments from left to right, so a repeated value flag takes its last value, and it
 * stops at the first one it cannot accept. The small helpers above it check the form and range of
 * a value. A new flag needs both a branch in parseOptions and a line in usageText.
 */
#include "core/options.h"

#include "generator/dataset_builder.h"

#include <charconv>
#include <vector>

namespace orvex::standin {
namespace {

// Accepts the text only if all of it is a decimal number within low and high, both included.
// "80x", "+80" and empty text fail, and so does a number too large for int, which from_chars
// reports through ec. On failure out keeps its old value.
bool toInt(const std::string &text, int low, int high, int &out)
{
    int value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || value < low ||
        value > high)
        return false;
    out = value;
    return true;
}

// The code is checked and kept as text, so leading zeros count: "000123" is accepted.
bool isSixDigits(const std::string &text)
{
    if (text.size() != 6)
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// "HH:MM" as minutes after midnight.
std::optional<int> timeOfDayOf(const std::string &text)
{
    // The length is tested first, which makes the fixed positions read below valid.
    if (text.size() != 5 || text[2] != ':')
        return std::nullopt;
    for (const std::size_t i : {0, 1, 3, 4}) {
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
    }
    const int hour = (text[0] - '0') * 10 + (text[1] - '0');
    const int minute = (text[3] - '0') * 10 + (text[4] - '0');
    if (hour > 23 || minute > 59)
        return std::nullopt;
    // "18:30" gives 18 * 60 + 30 = 1110. The largest result is 1439, since "24:00" is refused
    // above.
    return hour * 60 + minute;
}

// The days a sample chain can be built for: its 25 months of history and a year ahead
// stay within the years the API accepts.
constexpr int firstTodayYear = 2003;
constexpr int lastTodayYear = 2099;

} // namespace

// The defaults quoted here are plain text, not taken from StandinOptions, so changing a default
// means changing it here as well.
std::string usageText()
{
    return "Uso: orvex_standin [opcoes]\n"
           "  --platform-port P     porta da API da plataforma (padrao 18080; 0 = livre)\n"
           "  --bi-port B           porta da API de BI (padrao 18081; 0 = livre)\n"
           "  --host H              endereco de escuta (padrao 127.0.0.1)\n"
           "  --db ARQUIVO          banco SQLite (padrao orvex_standin_<dataset>.sqlite)\n"
           "  --dataset demo|large  rede de exemplo (padrao demo)\n"
           "  --seed N              semente do gerador (padrao fixo)\n"
           "  --confirm-delay S     segundos ate o back office confirmar um preco (padrao 30)\n"
           "  --token-ttl S         validade do token de acesso em segundos (padrao 3600)\n"
           "  --login-failures-email N    falhas de login por e-mail antes do bloqueio (padrao 5)\n"
           "  --login-failures-address N  falhas de login por endereco antes do bloqueio (padrao "
           "20)\n"
           "  --login-lockout S     janela e duracao do bloqueio de login em segundos (padrao "
           "900)\n"
           "  --head-timeout S      segundos para receber a linha e os cabecalhos de uma "
           "requisicao (padrao 10)\n"
           "  --users ARQUIVO       arquivo de usuarios (padrao standin/seed_users.json)\n"
           "  --update none|optional|mandatory  resposta da verificacao de versao\n"
           "  --fixed-2fa-code NNNNNN  codigo de 2 fatores fixo (somente para testes)\n"
           "  --today AAAA-MM-DD    dia de hoje da rede de exemplo (padrao: o do relogio)\n"
           "  --time-of-day HH:MM   hora em que param as vendas de hoje (padrao: a do relogio)\n"
           "  --quiet               nao registra cada requisicao no console\n"
           "  --keep-sessions       guarda os acessos no banco: um reinicio os mantem validos\n"
           "  --prepare-only        so gera (ou confere) o banco e sai, sem abrir as portas\n";
}

// Returns nullopt exactly when it has set error; on success error is left as it was. --help only
// sets a flag and parsing goes on, so a bad argument after it still fails the call.
std::optional<StandinOptions> parseOptions(int argc, char **argv, std::string &error)
{
    StandinOptions options;
    options.seed = defaultSeed;
    options.usersFile = ORVEX_STANDIN_DEFAULT_USERS_FILE;
    // Skips the program name, so argc must be at least 1.
    const std::vector<std::string> args(argv + 1, argv + argc);
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string &flag = args[i];
        // The flags without a value are handled first and skip the rest of the loop, so they may
        // stand last on the line and never swallow the argument after them.
        if (flag == "--help" || flag == "-h") {
            options.help = true;
            continue;
        }
        if (flag == "--quiet") {
            options.quiet = true;
            continue;
        }
        if (flag == "--keep-sessions") {
            options.keepSessions = true;
            continue;
        }
        if (flag == "--prepare-only") {
            options.prepareOnly = true;
            continue;
        }
        // From here on a flag needs a value. The name has not been checked yet, so an unknown flag
        // in last place is also reported as lacking its value.
        if (i + 1 >= args.size()) {
            error = "Valor ausente para " + flag;
            return std::nullopt;
        }
        // Moves past the value, so the loop goes on with the next flag. Whatever follows is taken,
        // even if it starts with dashes: "--db --quiet" names a file "--quiet".
        const std::string &value = args[++i];
        // Stays true for the free-text options (host, database and users file), which are taken
        // here as given.
        bool ok = true;
        if (flag == "--platform-port")
            ok = toInt(value, 0, 65535, options.platformPort);
        else if (flag == "--bi-port")
            ok = toInt(value, 0, 65535, options.biPort);
        else if (flag == "--host")
            options.host = value;
        else if (flag == "--db")
            options.dbPath = value;
        else if (flag == "--dataset") {
            ok = value == "demo" || value == "large";
            // An unknown name falls back to demo here, but ok is then false and the options are
            // thrown away below. --update works the same way.
            options.dataset = value == "large" ? DatasetKind::large : DatasetKind::demo;
        } else if (flag == "--seed") {
            // toInt writes an int while the seed is 64 bits wide, so it goes through a local; the
            // upper limit of 2000000000 still fits an int.
            int seed = 0;
            ok = toInt(value, 1, 2000000000, seed);
            options.seed = static_cast<std::uint64_t>(seed);
        } else if (flag == "--confirm-delay")
            ok = toInt(value, 0, 86400, options.confirmDelaySeconds);
        else if (flag == "--token-ttl")
            ok = toInt(value, 1, 30 * 86400, options.tokenTtlSeconds);
        else if (flag == "--login-failures-email")
            ok = toInt(value, 1, 100000, options.loginFailuresPerEmail);
        else if (flag == "--login-failures-address")
            ok = toInt(value, 1, 100000, options.loginFailuresPerAddress);
        else if (flag == "--login-lockout")
            ok = toInt(value, 1, 86400, options.loginLockoutSeconds);
        else if (flag == "--head-timeout")
            ok = toInt(value, 1, 600, options.headTimeoutSeconds);
        else if (flag == "--users")
            options.usersFile = value;
        else if (flag == "--update") {
            ok = value == "none" || value == "optional" || value == "mandatory";
            options.update = value == "optional"    ? UpdateMode::optional
                             : value == "mandatory" ? UpdateMode::mandatory
                                                    : UpdateMode::none;
        } else if (flag == "--fixed-2fa-code") {
            ok = isSixDigits(value);
            options.fixedTwoFactorCode = value;
        } else if (flag == "--today") {
            options.today = parseIsoDate(value);
            // Text that is no valid date, such as 2023-02-29, counts as year 0 and so fails the
            // same range test as a year too early or too late. One message covers both, and it is
            // returned directly because it says more than the general one below.
            const int year = options.today ? civilDate(*options.today).year : 0;
            if (year < firstTodayYear || year > lastTodayYear) {
                error = "Data invalida para --today: " + value +
                        ". Use AAAA-MM-DD, um dia que existe no calendario, entre " +
                        std::to_string(firstTodayYear) + " e " + std::to_string(lastTodayYear) +
                        ".";
                return std::nullopt;
            }
        } else if (flag == "--time-of-day") {
            options.timeOfDay = timeOfDayOf(value);
            ok = options.timeOfDay.has_value();
        } else {
            error = "Opcao desconhecida: " + flag;
            return std::nullopt;
        }
        // Shared by the branches that only set ok; the options filled so far are dropped with the
        // return.
        if (!ok) {
            error = std::string("Valor invalido para ").append(flag).append(": ").append(value);
            return std::nullopt;
        }
    }
    // Waits until all flags are read, because --dataset may come after other options and decides
    // the file name. An empty --db value gets this default too.
    if (options.dbPath.empty())
        options.dbPath = std::string("orvex_standin_") + datasetName(options.dataset) + ".sqlite";
    return options;
}

} // namespace orvex::standin

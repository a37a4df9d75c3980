/*
 * Tests the host's start-up from two sides: in process against a faked table of Windows calls, and
 * end to end by starting real processes. The in-process tests fill FakeStartUp, hand its api to
 * the host and compare the log that the fakes leave, so the order of calls counts as well as the
 * calls. Two tests start a copy of this program with kChildRole set, and main then plays that role
 * instead of running the tests. Others start the program named by ORVEX_HOST_PROGRAM or read its
 * resources from disk. Tests that open a window first require a display.
 */
#include "host_entry.h"
#include "windows_test_support.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTest>

#include <thread>

using namespace orvex::host;
using namespace orvex::test;

namespace {

// Set in the environment of a copy of this program started by a test: it
// then does one thing of the host and ends instead of running the tests.
constexpr char kChildRole[] = "ORVEX_HOST_TEST_CHILD";

// Prints each argument the host would hand to the application, as hex UTF-8.
int printArguments()
{
    // Takes the arguments from the process's own command line through the real Windows calls, not
    // from argv, so the parent checks the path the host uses. Hex keeps the output plain ASCII,
    // and a bracket or newline inside an argument cannot be mistaken for the framing: "a b" prints
    // as [612062].
    for (const std::string &argument : commandLineArguments(WindowsApi::system()))
        std::printf("[%s]\n", QByteArray::fromStdString(argument).toHex().constData());
    return 0;
}

// Attaches first and writes afterwards, so a stream wrongly reopened on a console would carry the
// text away from the parent's pipe and the parent would miss it.
int writeAfterAttachingTheConsole()
{
    attachConsole(WindowsApi::system());
    std::fputs("written by the host\n", stdout);
    std::fputs("error written by the host\n", stderr);
    return 0;
}

// Windows calls of the start-up that a test fakes, each call written to a log.
struct FakeStartUp
{
    // Starts as the real table, so a call that the constructor does not replace still reaches
    // Windows.
    WindowsApi api = WindowsApi::system();
    QStringList log;
    // The defaults describe a start with no parent console, no debugger and neither stream
    // connected.
    bool attaches = false;
    bool debugger = false;
    bool consoleMade = true;
    bool outputConnected = false;
    bool errorConnected = false;
    bool reopenFails = false;
    HRESULT comResult = S_OK;
    // Held here because the commandLine fake returns a pointer into it; that pointer is good until
    // the string is changed or this object ends.
    std::wstring commandLine = L"orvex_bi.exe";

    FakeStartUp()
    {
        api.attachParentConsole = [this] {
            log << QStringLiteral("attach parent console");
            return attaches;
        };
        api.isDebuggerPresent = [this] {
            log << QStringLiteral("debugger?");
            return debugger;
        };
        api.allocConsole = [this] {
            log << QStringLiteral("new console");
            return consoleMade;
        };
        // Not logged, like commandLine below, so the expected call lists leave these queries out.
        // A stream other than stdout is answered as stderr.
        api.streamConnected = [this](FILE *stream) {
            return stream == stdout ? outputConnected : errorConnected;
        };
        api.reopenStream = [this](FILE *stream, const char *device) {
            log << QStringLiteral("reopen %1 on %2")
                       .arg(stream == stdout ? QStringLiteral("stdout") : QStringLiteral("stderr"),
                            QString::fromLatin1(device));
            return !reopenFails;
        };
        // The source is compared with what _fileno(stdout) gives at that moment and logged by
        // name, because the number is the runtime's to choose. The target stays a number, 1 for
        // output and 2 for error.
        api.duplicateDescriptor = [this](int from, int to) {
            log << QStringLiteral("dup %1 to %2")
                       .arg(from == _fileno(stdout) ? QStringLiteral("stdout")
                                                    : QString::number(from))
                       .arg(to);
        };
        api.synchroniseStreams = [this] {
            log << QStringLiteral("sync streams");
        };
        api.initializeApartment = [this] {
            log << QStringLiteral("COM single-threaded");
            return comResult;
        };
        api.uninitializeCom = [this] {
            log << QStringLiteral("COM released");
        };
        api.commandLine = [this] {
            return commandLine.c_str();
        };
    }
    // The fakes capture this, so a copy would hold functions that still write to the first
    // object's log and read its settings.
    FakeStartUp(const FakeStartUp &) = delete;
    FakeStartUp &operator=(const FakeStartUp &) = delete;
};

// The engine as the host sees it: views that are plain windows, a loop the test scripts.
class StandInEngine final : public Engine
{
public:
    StandInEngine(ViewRecord &view, bool makesViews, std::function<void()> loop)
        : m_view(view)
        , m_makesViews(makesViews)
        , m_loop(std::move(loop))
    {}
    std::unique_ptr<ViewController> createViewController(int width, int height) override
    {
        // Null plays an engine that cannot make a view; runHost must then end with 1 and never
        // call run().
        if (!m_makesViews)
            return nullptr;
        return std::make_unique<StandInView>(m_view, width, height);
    }
    void run() override { m_loop(); }

private:
    // A reference to the test's own record, which therefore has to outlive the engine.
    ViewRecord &m_view;
    bool m_makesViews;
    std::function<void()> m_loop;
};

// Builds the text that printArguments writes, so the two must keep the same framing. An empty
// argument gives [] on a line of its own.
QString hexLines(const QList<QByteArray> &arguments)
{
    QString text;
    for (const QByteArray &argument : arguments)
        text += QLatin1Char('[') + QString::fromLatin1(argument.toHex()) + QStringLiteral("]\n");
    return text;
}

// Keeps the bytes as they are, without decoding them, so a comparison sees the exact UTF-8 the
// host produced.
QByteArrayList printable(const std::vector<std::string> &arguments)
{
    QByteArrayList list;
    for (const std::string &argument : arguments)
        list.append(QByteArray::fromStdString(argument));
    return list;
}

// Starts from this process's environment because QProcess replaces the whole environment with the
// one it is given; the role alone would leave the child without PATH.
QProcessEnvironment childEnvironment(const char *role)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kChildRole), QString::fromLatin1(role));
    return environment;
}

} // namespace

// Qt Test pairs a slot with its _data partner by name and runs it once per row. Renaming one
// without the other leaves the QFETCH calls without data.
class TestHostEntry : public QObject
{
    Q_OBJECT
private slots:
    void console_data();
    void console();
    void consoleStreamsHandedOverStayAsTheyAre();
    void comIsASingleThreadedApartment();
    void comReleasedOnlyWhenTaken_data();
    void comReleasedOnlyWhenTaken();
    void argumentsSplitByWindowsRules_data();
    void argumentsSplitByWindowsRules();
    void nonAsciiArgumentsArriveAsUtf8();
    void runShowsTheWindowAndEndsWithZero();
    void runWithoutAViewEndsWithOne();
    void programWithoutANativeViewEndsWithOne();
    void programOpensItsWindowAtTheMonitorDpi();
    void programCarriesItsIconAndVersion();
};

void TestHostEntry::console_data()
{
    QTest::addColumn<bool>("attaches");
    QTest::addColumn<bool>("debugger");
    QTest::addColumn<bool>("consoleMade");
    QTest::addColumn<bool>("outputConnected");
    QTest::addColumn<bool>("reopenFails");
    QTest::addColumn<bool>("attached");
    QTest::addColumn<QStringList>("calls");
    const QString attach = QStringLiteral("attach parent console");
    const QString debugger = QStringLiteral("debugger?");
    const QString alloc = QStringLiteral("new console");
    const QString out = QStringLiteral("reopen stdout on CONOUT$");
    const QString err = QStringLiteral("reopen stderr on CONOUT$");
    const QString sync = QStringLiteral("sync streams");
    QTest::newRow("started from a console")
        << true << false << true << false << false << true << QStringList{attach, out, err, sync};
    // Output already leads somewhere, so it must not be reopened, or the file would stop receiving
    // text. Only stderr moves to the console, and the streams are still synchronised at the end.
    QTest::newRow("from a console, output redirected to a file")
        << true << false << true << true << false << true << QStringList{attach, err, sync};
    // With no console to use, attachConsole stops after the debugger question and touches no
    // stream.
    QTest::newRow("no console, no debugger")
        << false << false << true << false << false << false << QStringList{attach, debugger};
    QTest::newRow("under a debugger without a console")
        << false << true << true << false << false << true
        << QStringList{attach, debugger, alloc, out, err, sync};
    // The debugger alone is not enough: when allocConsole fails the result is false and the
    // streams stay as they were.
    QTest::newRow("under a debugger, no console can be made")
        << false << true << false << false << false << false
        << QStringList{attach, debugger, alloc};
    // Each failed reopen is followed at once by its own duplication, and both targets are filled
    // from stdout's descriptor. The console still counts as attached, so the result is true.
    QTest::newRow("reopening fails: the descriptors are duplicated")
        << true << false << true << false << true << true
        << QStringList{attach,
                       out,
                       QStringLiteral("dup stdout to 1"),
                       err,
                       QStringLiteral("dup stdout to 2"),
                       sync};
}

void TestHostEntry::console()
{
    QFETCH(bool, attaches);
    QFETCH(bool, debugger);
    QFETCH(bool, consoleMade);
    QFETCH(bool, outputConnected);
    QFETCH(bool, reopenFails);
    QFETCH(bool, attached);
    QFETCH(QStringList, calls);
    // The fakes read these fields when they are called, not when the object is built, so it is
    // enough to set them before attachConsole runs.
    FakeStartUp startUp;
    startUp.attaches = attaches;
    startUp.debugger = debugger;
    startUp.consoleMade = consoleMade;
    startUp.outputConnected = outputConnected;
    startUp.reopenFails = reopenFails;
    QCOMPARE(attachConsole(startUp.api), attached);
    QCOMPARE(startUp.log, calls);
}

void TestHostEntry::consoleStreamsHandedOverStayAsTheyAre()
{
    // A copy of this program with its output on pipes, attaching for real.
    QProcess child;
    // Both streams of the child are pipes and so already connected; the attach must leave them
    // alone whether or not a parent console is found.
    child.setProcessEnvironment(childEnvironment("console"));
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitCode(), 0);
    // Trimming drops the line end, which text mode on Windows writes as CR LF.
    QCOMPARE(QString::fromLatin1(child.readAllStandardOutput()).trimmed(),
             QStringLiteral("written by the host"));
    QCOMPARE(QString::fromLatin1(child.readAllStandardError()).trimmed(),
             QStringLiteral("error written by the host"));
}

void TestHostEntry::comIsASingleThreadedApartment()
{
    // On a thread of its own, which nothing else has given COM yet.
    APTTYPE during = APTTYPE_MTA;
    // These starting values differ from the expected ones, so a thread body that stored nothing
    // could not pass.
    HRESULT duringResult = E_FAIL;
    HRESULT afterResult = S_OK;
    // The results go out by reference and are compared after the join. A failing QCOMPARE returns
    // from the function it stands in, which in here would be only the lambda.
    std::thread([&] {
        {
            // The inner block ends the apartment while the thread still runs, so the second query
            // sees the state that the destructor left.
            const ComApartment com(WindowsApi::system());
            APTTYPEQUALIFIER qualifier{};
            duringResult = CoGetApartmentType(&during, &qualifier);
        }
        APTTYPE after{};
        APTTYPEQUALIFIER qualifier{};
        afterResult = CoGetApartmentType(&after, &qualifier);
    }).join();
    QCOMPARE(duringResult, S_OK);
    // The first single-threaded apartment of a process is its main one.
    QVERIFY(during == APTTYPE_STA || during == APTTYPE_MAINSTA);
    // Holds only while no other thread of the process keeps a multi-threaded apartment, since COM
    // would then count this thread as an implicit member of it and answer S_OK.
    QCOMPARE(afterResult, CO_E_NOTINITIALIZED);
}

// S_FALSE is a success that still has to be balanced by a release. RPC_E_CHANGED_MODE took
// nothing, and a release after it would undo the initialisation that somebody else made on the
// thread.
void TestHostEntry::comReleasedOnlyWhenTaken_data()
{
    QTest::addColumn<HRESULT>("result");
    QTest::addColumn<QStringList>("calls");
    const QString init = QStringLiteral("COM single-threaded");
    const QString release = QStringLiteral("COM released");
    // The casts give each value exactly the column's type, because Qt Test rejects a row whose
    // type differs.
    QTest::newRow("initialised") << HRESULT(S_OK) << QStringList{init, release};
    QTest::newRow("already initialised the same way")
        << HRESULT(S_FALSE) << QStringList{init, release};
    QTest::newRow("thread already multi-threaded")
        << HRESULT(RPC_E_CHANGED_MODE) << QStringList{init};
}

void TestHostEntry::comReleasedOnlyWhenTaken()
{
    QFETCH(HRESULT, result);
    QFETCH(QStringList, calls);
    FakeStartUp startUp;
    // Set before the apartment is built, as its constructor makes the call. The block below ends
    // before the comparison so that a release by the destructor is already in the log.
    startUp.comResult = result;
    {
        const ComApartment com(startUp.api);
    }
    QCOMPARE(startUp.log, calls);
}

void TestHostEntry::argumentsSplitByWindowsRules_data()
{
    QTest::addColumn<QString>("commandLine");
    QTest::addColumn<QByteArrayList>("arguments");
    QTest::newRow("program only") << QStringLiteral("orvex_bi.exe") << QByteArrayList{};
    QTest::newRow("quoted program path, accented argument")
        << QStringLiteral("\"C:\\Program Files\\Orvex BI\\orvex_bi.exe\" \"S\u00e3o Paulo\" "
                          "--loja=12")
        << QByteArrayList{QByteArray("S\xc3\xa3o Paulo"), QByteArray("--loja=12")};
    // Without the C++ escapes the line reads orvex_bi.exe "a \"b\" c" d. A backslash before a
    // quote makes the quote an ordinary character, so the spaces around b do not split the
    // argument.
    QTest::newRow("escaped quotes inside quotes")
        << QStringLiteral("orvex_bi.exe \"a \\\"b\\\" c\" d")
        << QByteArrayList{QByteArray("a \"b\" c"), QByteArray("d")};
    // The surrogate is added as a QChar because a string literal cannot name one. The whole
    // argument becomes empty, its x included, but keeps its place, so z is still the third.
    QTest::newRow("lone surrogate: that argument empty")
        << QString(QStringLiteral("orvex_bi.exe ok x") + QChar(0xD800) + QStringLiteral(" z"))
        << QByteArrayList{QByteArray("ok"), QByteArray(), QByteArray("z")};
}

void TestHostEntry::argumentsSplitByWindowsRules()
{
    QFETCH(QString, commandLine);
    QFETCH(QByteArrayList, arguments);
    FakeStartUp startUp;
    // On Windows this copies the UTF-16 units unchanged, so the lone surrogate reaches the host as
    // it stands.
    startUp.commandLine = commandLine.toStdWString();
    QCOMPARE(printable(commandLineArguments(startUp.api)), arguments);
}

void TestHostEntry::nonAsciiArgumentsArriveAsUtf8()
{
    // Accented Latin, Japanese, a character outside the basic plane and plain ASCII. Three of the
    // four hold a space, so the quoting that QProcess adds has to be undone on the other side as
    // well.
    const QStringList arguments{QStringLiteral("S\u00e3o Jos\u00e9"),
                                QStringLiteral("\u65e5\u672c\u8a9e"),
                                QStringLiteral("\U0001F4C8 vendas"),
                                QStringLiteral("a b")};
    QProcess child;
    child.setProcessEnvironment(childEnvironment("arguments"));
    child.start(QCoreApplication::applicationFilePath(), arguments);
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitCode(), 0);
    QByteArrayList expected;
    for (const QString &argument : arguments)
        expected.append(argument.toUtf8());
    // Text-mode output ends its lines with CR LF. Removing the carriage returns loses nothing
    // else, because the arguments themselves are in hex.
    QCOMPARE(QString::fromLatin1(child.readAllStandardOutput()).remove(QLatin1Char('\r')),
             hexLines(expected));
}

void TestHostEntry::runShowsTheWindowAndEndsWithZero()
{
    QVERIFY2(windowsCanBeCreated(), "needs a display (Wine: an X server, e.g. Xvfb)");
    FakeStartUp startUp;
    startUp.commandLine = L"orvex_bi.exe --demo \"S\u00e3o Paulo\"";
    ViewRecord view;
    std::vector<std::string> started;
    bool ran = false;
    const int code = runHost(startUp.api, [&](std::vector<std::string> arguments) {
        started = std::move(arguments);
        // The function given here runs in place of the message loop, while the window exists. A
        // QVERIFY that fails inside it leaves only this function; runHost carries on and Qt Test
        // keeps the failure.
        return std::make_unique<StandInEngine>(view, true, [&] {
            ran = true;
            HWND window = ownWindowOfClass(HostWindow::kClassName);
            QVERIFY(window);
            QCOMPARE(windowText(window), QStringLiteral("Solvane Orvex BI"));
            // The window must stay hidden until the view reports its first frame, which the test
            // does by hand with nextFrame.
            QVERIFY(!IsWindowVisible(window));
            view.nextFrame();
            QVERIFY(IsWindowVisible(window));
            // Goes into the same log as the fakes, so the comparison at the end shows that the
            // loop ran after COM was taken and before it was released.
            startUp.log << QStringLiteral("message loop");
            // Sent, not posted: the close has been handled when the call returns, so the quit
            // message can be looked for at once.
            SendMessageW(window, WM_CLOSE, 0, 0);
            MSG quit{};
            // Takes WM_QUIT out of the thread's queue; left there, it would end a later loop on
            // this thread or be found by another check.
            QVERIFY(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
        });
    });
    // Without this, a loop that was never run would skip the checks inside it unnoticed.
    QVERIFY(ran);
    QCOMPARE(code, 0);
    QCOMPARE(printable(started), (QByteArrayList{"--demo", QByteArray("S\xc3\xa3o Paulo")}));
    QCOMPARE(startUp.log,
             (QStringList{QStringLiteral("attach parent console"),
                          QStringLiteral("debugger?"),
                          QStringLiteral("COM single-threaded"),
                          QStringLiteral("message loop"),
                          QStringLiteral("COM released")}));
}

void TestHostEntry::runWithoutAViewEndsWithOne()
{
    QVERIFY2(windowsCanBeCreated(), "needs a display (Wine: an X server, e.g. Xvfb)");
    FakeStartUp startUp;
    ViewRecord view;
    bool ran = false;
    // In place before runHost, because the message is written while that call runs.
    const CapturedErrors errors;
    const int code = runHost(startUp.api, [&](std::vector<std::string>) {
        return std::make_unique<StandInEngine>(view, false, [&] { ran = true; });
    });
    QCOMPARE(code, 1);
    QVERIFY(!ran);
    QCOMPARE(errors.text(), std::string("Failed to create view controller.\n"));
    // The failure must not leave a native window behind, and COM has to be released on this path
    // too.
    QCOMPARE(ownWindowOfClass(HostWindow::kClassName), HWND(nullptr));
    QCOMPARE(startUp.log.last(), QStringLiteral("COM released"));
}

void TestHostEntry::programWithoutANativeViewEndsWithOne()
{
    QVERIFY2(windowsCanBeCreated(), "needs a display (Wine: an X server, e.g. Xvfb)");
    // Qt's offscreen platform gives no native window to adopt.
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(environment);
    program.start(QString::fromUtf8(ORVEX_HOST_PROGRAM), {});
    QVERIFY(program.waitForFinished(120000));
    // The exit code means something only after a normal exit, so the status is checked first.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
    QVERIFY2(program.readAllStandardError().contains("Failed to create view controller."),
             "the reason is on the error stream");
}

void TestHostEntry::programOpensItsWindowAtTheMonitorDpi()
{
    QVERIFY2(windowsCanBeCreated(), "needs a display (Wine: an X server, e.g. Xvfb)");
    // Wine's DPI for every monitor; read by each process when it starts.
    const RegistryValue logPixels(L"Control Panel\\Desktop", L"LogPixels");
    // Must be written before the program starts. 144 DPI is 150 % of 96, so an origin of 10, 10
    // becomes 15, 15 and a size of 1280 x 720 becomes 1920 x 1080.
    logPixels.write(144);
    const RegistryValue theme(kPersonalizeKey, L"AppsUseLightTheme");
    theme.write(1);

    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Named outright, since the inherited environment may ask for another platform, such as
    // offscreen, that gives no native window.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("windows"));
    program.setProcessEnvironment(environment);
    program.start(QString::fromUtf8(ORVEX_HOST_PROGRAM), {QStringLiteral("S\u00e3o Paulo")});
    QVERIFY(program.waitForStarted(60000));
    HWND window = nullptr;
    // The window belongs to another process, so it is searched for by class on the whole desktop,
    // again on each try. It exists before its first frame, which is why being visible is part of
    // the condition.
    QTRY_VERIFY_WITH_TIMEOUT(
        (window = FindWindowW(HostWindow::kClassName, nullptr)) && IsWindowVisible(window), 120000);
    logPixels.write(std::nullopt);

    QCOMPARE(windowText(window), QStringLiteral("Solvane Orvex BI"));
    RECT rect{};
    GetWindowRect(window, &rect);
    QCOMPARE(QPoint(rect.left, rect.top), QPoint(15, 15));
    // A window is never larger than the screen allows (its frame beyond the edges).
    const int widest = GetSystemMetrics(SM_CXMAXTRACK);
    const int tallest = GetSystemMetrics(SM_CYMAXTRACK);
    // Each side is cut on its own: where the limit is 1300 x 2000, the expected size is 1300 x
    // 1080.
    QCOMPARE(QSize(rect.right - rect.left, rect.bottom - rect.top),
             QSize(std::min(1920, widest), std::min(1080, tallest)));
    // The engine's view fills the client area.
    HWND view = GetWindow(window, GW_CHILD);
    QVERIFY(view);
    RECT client{};
    GetClientRect(window, &client);
    RECT viewRect{};
    GetClientRect(view, &viewRect);
    // Client rectangles start at 0, 0, so equal right and bottom values mean equal sizes.
    QCOMPARE(viewRect.right, client.right);
    QCOMPARE(viewRect.bottom, client.bottom);

    // Posted, so this call does not wait for the other process; the wait below sets the time
    // limit.
    PostMessageW(window, WM_CLOSE, 0, 0);
    QVERIFY(program.waitForFinished(60000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
}

void TestHostEntry::programCarriesItsIconAndVersion()
{
    const std::wstring program = QString::fromUtf8(ORVEX_HOST_PROGRAM).toStdWString();
    // Mapped as data only, so none of the program's code runs in this process.
    HMODULE image = LoadLibraryExW(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    QVERIFY(image);
    // Reduced to a bool before the image is freed. The check comes after FreeLibrary because a
    // failing QVERIFY2 returns from the function and would leave the image loaded.
    const bool icon = FindResourceW(image,
                                    MAKEINTRESOURCEW(HostWindow::kIconResource),
                                    MAKEINTRESOURCEW(14)) != nullptr; // RT_GROUP_ICON
    FreeLibrary(image);
    QVERIFY2(icon, "icon group 101");

    DWORD ignored = 0;
    // A size of 0 means that the file has no version information to read.
    const DWORD size = GetFileVersionInfoSizeW(program.c_str(), &ignored);
    QVERIFY(size > 0);
    QByteArray info(qsizetype(size), Qt::Uninitialized);
    QVERIFY(GetFileVersionInfoW(program.c_str(), 0, size, info.data()));
    // Brazilian Portuguese, Unicode: the block the resource declares.
    const auto text = [&info](const wchar_t *name) {
        // VerQueryValueW sets this to point into info and allocates nothing, so the text is copied
        // into a QString before it is returned.
        void *value = nullptr;
        UINT length = 0;
        const std::wstring path = std::wstring(L"\\StringFileInfo\\041604B0\\") + name;
        // A missing or empty entry gives an empty string, which then fails the comparison instead
        // of a null pointer being read.
        if (!VerQueryValueW(info.data(), path.c_str(), &value, &length) || length == 0)
            return QString();
        return QString::fromWCharArray(static_cast<const wchar_t *>(value));
    };
    QCOMPARE(text(L"FileDescription"), QStringLiteral("Solvane Orvex BI"));
    QCOMPARE(text(L"OriginalFilename"), QStringLiteral("orvex_bi.exe"));
    // Only the beginning has to match, so the resource may carry more text after the version.
    QVERIFY(text(L"ProductVersion").startsWith(QStringLiteral(ORVEX_HOST_VERSION)));
}

int main(int argc, char *argv[])
{
    // Read before any application object exists, so a child writes nothing but its role's output,
    // which the parent compares whole. When the variable is not set the array is empty, matches
    // neither role, and the tests run.
    const QByteArray role = qgetenv(kChildRole);
    if (role == "arguments")
        return printArguments();
    if (role == "console")
        return writeAfterAttachingTheConsole();
    // Has to exist before the tests, which ask it for the path of this program to start the
    // copies.
    QCoreApplication app(argc, argv);
    TestHostEntry test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_host_entry.moc"

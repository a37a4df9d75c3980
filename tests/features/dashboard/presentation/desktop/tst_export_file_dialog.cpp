#include "features/dashboard/presentation/desktop/dashboard_desktop.h"

#include <windows.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace orvex;

// The export's save dialog on Qt's Windows platform, which the rest of the
// suite does not run on: it is the system's own dialog, not Qt's.
class TestExportFileDialog : public QObject
{
    Q_OBJECT
private slots:
    void theSystemSaveDialogIsShown();
};

void TestExportFileDialog::theSystemSaveDialogIsShown()
{
    QWidget window;
    window.resize(640, 480);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QDir documents(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    std::unique_ptr<QFileDialog> dialog(
        exportFileDialog(&window,
                         QStringLiteral("Exportar planilha"),
                         documents.filePath(QStringLiteral("orvex-resumo.xlsx")),
                         {QStringLiteral("Planilha do Excel (*.xlsx)"),
                          QStringLiteral("CSV separado por ponto e virgula (*.csv)")}));

    // Looks for the system's dialog window while the dialog runs, and cancels it.
    HWND native = nullptr;
    int turns = 0;
    QTimer look;
    look.setInterval(100);
    connect(&look, &QTimer::timeout, &window, [&] {
        if (!native) {
            native = FindWindowW(L"#32770", L"Exportar planilha");
            if (native)
                PostMessageW(native, WM_COMMAND, IDCANCEL, 0);
        }
        if (++turns > 300)
            dialog->reject(); // no system dialog came: end the wait
    });
    look.start();
    const int result = dialog->exec();

    QVERIFY2(native, "a system dialog window titled \"Exportar planilha\"");
    QCOMPARE(result, int(QDialog::Rejected));
    // Qt's own dialog is built only when it is shown instead of the system's.
    QVERIFY(dialog->findChildren<QLineEdit *>().isEmpty());
}

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "windows");
    QApplication app(argc, argv);
    TestExportFileDialog test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_export_file_dialog.moc"

/*
 * Drives the info button inside a real, shown window. Window builds the page and the button, and
 * its open() clicks the button and looks the dialog up by object name among the window's
 * descendants. The tests then check what the dialog shows, the ways to close it, and that deleting
 * the page closes it too. Since the dialog destroys itself, the closing tests hold it in a
 * QPointer and poll until that turns null.
 */
#include "core/theme/app_theme.h"
#include "features/dashboard/presentation/dashboard_info_button.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

using namespace orvex;

namespace {

// A window with a page holding the button, as a dashboard card does.
struct Window
{
    QWidget window;
    // Declared after window and before button because each initialiser uses the member above it.
    // The button is a child of the page, so it dies with the page.
    QPointer<QWidget> page = new QWidget(&window);
    DashboardInfoButton *button = new DashboardInfoButton(
        QStringLiteral("Meta do mes"), QStringLiteral("Quanto falta para a <b>meta</b>."), page);

    Window()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(page);
        window.resize(800, 600);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    QWidget *open()
    {
        QTest::mouseClick(button, Qt::LeftButton);
        // Null when no dialog opened, so callers check the result first.
        return window.findChild<QWidget *>(QStringLiteral("dashboardInfoDialog"));
    }
};

} // namespace

class TestDashboardInfoButton : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        AppTheme::installFonts();
        AppTheme::light().applyTo(*qApp);
    }
    void explainsInsideTheWindow();
    void closes_data();
    void closes();
    void aRebuildUnderTheDialogClosesIt();
};

void TestDashboardInfoButton::explainsInsideTheWindow()
{
    Window w;
    QCOMPARE(w.button->toolTip(), QStringLiteral("O que e isto?"));
    QCOMPARE(w.button->accessibleName(), QStringLiteral("O que e isto?"));
    QCOMPARE(w.button->size(), QSize(34, 34));

    QWidget *dialog = w.open();
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QVERIFY(!QApplication::activeModalWidget()); // no native modal loop
    // Geometry is relative to the parent, so this means the dialog covers the whole window from
    // (0, 0).
    QCOMPARE(dialog->geometry(), w.window.rect());
    QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("dialogTitle"))->text(),
             QStringLiteral("Meta do mes"));
    auto *text = dialog->findChild<QLabel *>(QStringLiteral("dashboardInfoText"));
    QCOMPARE(text->text(), QStringLiteral("Quanto falta para a <b>meta</b>."));
    // Plain text shows the b tags as typed instead of making the word bold.
    QCOMPARE(text->textFormat(), Qt::PlainText);

    // A second press while it is open opens no second dialog.
    QTest::mouseClick(w.button, Qt::LeftButton);
    QCOMPARE(w.window.findChildren<QWidget *>(QStringLiteral("dashboardInfoDialog")).size(), 1);
}

void TestDashboardInfoButton::closes_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Entendi") << "ok";
    QTest::newRow("Esc") << "esc";
    QTest::newRow("click beside it") << "outside";
}

void TestDashboardInfoButton::closes()
{
    QFETCH(QString, how);
    Window w;
    QPointer<QWidget> dialog = w.open();
    QVERIFY(dialog);
    if (how == QLatin1String("ok")) {
        auto *ok = dialog->findChild<QPushButton *>(QStringLiteral("dashboardInfoOk"));
        QCOMPARE(ok->text(), QStringLiteral("Entendi"));
        QTest::mouseClick(ok, Qt::LeftButton);
    } else if (how == QLatin1String("esc")) {
        // Sends the key where a real keyboard would, to the focused widget, or to the dialog when
        // nothing has focus.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : dialog.data(),
                        Qt::Key_Escape);
    } else {
        QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(5, 5));
    }
    QTRY_VERIFY(!dialog);
    QVERIFY(!w.button->dialog());
}

void TestDashboardInfoButton::aRebuildUnderTheDialogClosesIt()
{
    Window w;
    QPointer<QWidget> dialog = w.open();
    QVERIFY(dialog);
    delete w.page; // what a reload does to the page under the dialog
    // Straight after the delete the dialog may still exist, but it must already be hidden.
    QVERIFY(!dialog || !dialog->isVisible());
    QTRY_VERIFY(!dialog);
    QTest::mouseClick(&w.window, Qt::LeftButton); // the window still answers
}

QTEST_MAIN(TestDashboardInfoButton)
#include "tst_dashboard_info_button.moc"

/*
 * Drives the price change dialog with simulated keys and clicks, and checks when Enter sends an
 * amount, when it asks for confirmation first and when nothing is sent. Each scenario opens its
 * own window and dialog, types over the field, presses Enter and then reads the outcome from the
 * signal spies and from child widgets looked up by object name. Amounts are typed in the Brazilian
 * form, with a dot between thousands and a comma before the cents. The theme and fonts are applied
 * once, before the scenarios run.
 */
#include "core/theme/app_theme.h"
#include "features/dashboard/presentation/screens/operacional/price_change_dialog.h"
#include "support/screenshot.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using namespace orvex;

namespace {

PriceDialogContent content(double currentPrice)
{
    return {QStringLiteral("Alterar preço"),
            QStringLiteral("Sabonete Flor 90g"),
            {QStringLiteral("Código: 7001"), QStringLiteral("Filial: Centro")},
            QStringLiteral("Novo preço"),
            currentPrice};
}

// Replaces the field's text the way a user does: select all, type.
void retype(QLineEdit *field, const QString &text)
{
    // Select-all comes first because keyClicks inserts at the cursor; without it the new text
    // would join whatever the field already holds.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, text);
}

QAbstractButton *button(PriceChangeDialog *dialog, const QString &name)
{
    return dialog->findChild<QAbstractButton *>(name);
}

// The question under the field, shown while a far-off amount waits for "Confirmar".
QLabel *question(PriceChangeDialog *dialog)
{
    return dialog->findChild<QLabel *>(QStringLiteral("priceConfirmQuestion"));
}

// isVisible is true only while the window and the dialog are shown too, so this needs an Open
// whose window is on screen. A missing label counts as not asking.
bool asking(PriceChangeDialog *dialog)
{
    return question(dialog) && question(dialog)->isVisible();
}

} // namespace

class TestPriceChangeDialog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void farOffPricesAreConfirmed_data();
    void farOffPricesAreConfirmed();
    void cancellingTheQuestionSendsNothing();
    void anEditWithdrawsTheQuestion();
    void lessThanHalfACentIsNoPrice();

private:
    // A window with the dialog open over it, as the prices page opens it.
    struct Open
    {
        // Members are destroyed in reverse order, so the spies go first and the window outlives
        // them.
        QWidget window;
        QPointer<PriceChangeDialog> dialog;
        std::unique_ptr<QSignalSpy> submitted;
        std::unique_ptr<QSignalSpy> dismissed;

        explicit Open(double currentPrice)
        {
            window.resize(900, 700);
            window.show();
            dialog = new PriceChangeDialog(content(currentPrice), &window, window);
            // The spies are attached before open is called, so a signal emitted while opening
            // would be counted as well.
            submitted = std::make_unique<QSignalSpy>(dialog, &PriceChangeDialog::submitted);
            dismissed = std::make_unique<QSignalSpy>(dialog, &PriceChangeDialog::dismissed);
            dialog->open(dialog->field());
        }
    };
};

void TestPriceChangeDialog::initTestCase()
{
    AppTheme::installFonts();
    AppTheme::light().applyTo(*qApp);
}

void TestPriceChangeDialog::farOffPricesAreConfirmed_data()
{
    QTest::addColumn<double>("current");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("asked"); // empty: sent without a question
    QTest::addColumn<double>("sent");

    // The dot separates thousands, so "4.490" is 4490, a thousand times 4.49. It is what a dot
    // typed in place of the comma gives.
    QTest::newRow("a thousand times the price")
        << 4.49 << "4.490"
        << "Confirmar R$ 4.490,00 (atual R$ 4,49)?" << 4490.0;
    // A third of 30 is 10, and 9.99 is just under it, so the amount is asked about.
    QTest::newRow("under a third of the price") << 30.0 << "9,99"
                                                << "Confirmar R$ 9,99 (atual R$ 30,00)?" << 9.99;
    QTest::newRow("the question shows the amount in cents")
        << 4.49 << "4.490,004"
        << "Confirmar R$ 4.490,00 (atual R$ 4,49)?" << 4490.0;
    // The limits themselves are accepted: 30 is exactly three times 10, and in the next row 10 is
    // exactly a third of 30.
    QTest::newRow("three times is no slip") << 10.0 << "30"
                                            << "" << 30.0;
    QTest::newRow("a third is no slip") << 30.0 << "10"
                                        << "" << 10.0;
    QTest::newRow("rounded to cents") << 4.49 << "4,499"
                                      << "" << 4.5;
    // 12.345 lies midway between 12.34 and 12.35 and has to come out as the higher one.
    QTest::newRow("a typed half cent rounds up") << 12.0 << "12,345"
                                                 << "" << 12.35;
    // A current price of 0 gives no ratio to judge by, so 4490 goes out on the first Enter.
    QTest::newRow("no price in force: nothing to compare with") << 0.0 << "4.490"
                                                                << "" << 4490.0;
}

void TestPriceChangeDialog::farOffPricesAreConfirmed()
{
    QFETCH(double, current);
    QFETCH(QString, typed);
    QFETCH(QString, asked);
    QFETCH(double, sent);
    Open open(current);
    PriceChangeDialog *dialog = open.dialog;

    retype(dialog->field(), typed);
    QTest::keyClick(dialog->field(), Qt::Key_Return);
    // An asked row must send nothing on the first Enter; the second one, with the text unchanged,
    // is the confirmation. The other rows skip this block, so the single signal checked below
    // comes from their first Enter.
    if (!asked.isEmpty()) {
        QVERIFY(open.submitted->isEmpty());
        QVERIFY(dialog->isVisible());
        QVERIFY(asking(dialog));
        QCOMPARE(question(dialog)->text(), asked);
        QCOMPARE(button(dialog, QStringLiteral("priceDialogSend"))->text(),
                 QStringLiteral("Confirmar"));
        QTest::keyClick(dialog->field(), Qt::Key_Return);
    }
    QCOMPARE(open.submitted->size(), 1);
    QCOMPARE(open.submitted->first().first().toDouble(), sent);
    QVERIFY(dialog->isFinished());
}

void TestPriceChangeDialog::cancellingTheQuestionSendsNothing()
{
    Open open(4.49);
    PriceChangeDialog *dialog = open.dialog;
    retype(dialog->field(), QStringLiteral("4.490"));
    QTest::keyClick(dialog->field(), Qt::Key_Return);
    QVERIFY(asking(dialog));
    test::saveScreenshot(&open.window, QStringLiteral("precos-dialog-confirm"));

    // "Cancelar" goes back to the amount, selected for typing it again.
    QTest::mouseClick(button(dialog, QStringLiteral("priceDialogCancel")), Qt::LeftButton);
    QVERIFY(open.submitted->isEmpty());
    QVERIFY(dialog->isVisible());
    QVERIFY(!asking(dialog));
    QCOMPARE(button(dialog, QStringLiteral("priceDialogSend"))->text(),
             QStringLiteral("Enviar alteração"));
    QCOMPARE(dialog->field()->selectedText(), QStringLiteral("4.490"));
    // Typed without select-all: the amount comes out as 4.59 only if the old text is still
    // selected and gets replaced.
    QTest::keyClicks(dialog->field(), QStringLiteral("4,59"));
    QTest::keyClick(dialog->field(), Qt::Key_Return);
    QCOMPARE(open.submitted->size(), 1);
    QCOMPARE(open.submitted->first().first().toDouble(), 4.59);

    // Esc while asked closes the dialog, without an amount.
    Open again(4.49);
    retype(again.dialog->field(), QStringLiteral("4.490"));
    QTest::keyClick(again.dialog->field(), Qt::Key_Return);
    QVERIFY(asking(again.dialog));
    QTest::keyClick(again.dialog->field(), Qt::Key_Escape);
    QVERIFY(again.submitted->isEmpty());
    QCOMPARE(again.dismissed->size(), 1);
}

void TestPriceChangeDialog::anEditWithdrawsTheQuestion()
{
    Open open(4.49);
    PriceChangeDialog *dialog = open.dialog;
    retype(dialog->field(), QStringLiteral("4.490"));
    QTest::keyClick(dialog->field(), Qt::Key_Return);
    QVERIFY(asking(dialog));
    // Another far-off amount is asked about again, not sent on the first Enter.
    QTest::keyClick(dialog->field(), Qt::Key_Backspace);
    QVERIFY(!asking(dialog));
    // Backspace has left "4.49", so the added digit makes "4.491", which is read as 4491.
    QTest::keyClicks(dialog->field(), QStringLiteral("1"));
    QTest::keyClick(dialog->field(), Qt::Key_Return);
    QVERIFY(open.submitted->isEmpty());
    QCOMPARE(question(dialog)->text(), QStringLiteral("Confirmar R$ 4.491,00 (atual R$ 4,49)?"));
    QTest::keyClick(dialog->field(), Qt::Key_Return);
    QCOMPARE(open.submitted->size(), 1);
    QCOMPARE(open.submitted->first().first().toDouble(), 4491.0);
}

void TestPriceChangeDialog::lessThanHalfACentIsNoPrice()
{
    Open open(4.49);
    PriceChangeDialog *dialog = open.dialog;
    // 0.004 rounds to 0.00. It is also far below a third of 4.49, so the checks show that the
    // not-positive error comes ahead of the question.
    retype(dialog->field(), QStringLiteral("0,004"));
    QTest::keyClick(dialog->field(), Qt::Key_Return);
    QVERIFY(open.submitted->isEmpty());
    QVERIFY(dialog->error()->isVisible());
    QCOMPARE(dialog->error()->text(), PriceChangeDialog::kNotPositive);
    QVERIFY(!asking(dialog));
}

QTEST_MAIN(TestPriceChangeDialog)
#include "tst_price_change_dialog.moc"

/*
 * Checks the small widgets that screens share: the status banner and its tones, the gradient
 * scaffold, the gradient button and the footer text. Expected colours are partly written out as
 * numbers, so a change of palette shows up here. The button has two separate inputs, enabled and
 * busy; the tests follow how they steer its label, its spinner timer and its painted colour.
 */
#include "core/theme/app_theme.h"
#include "core/ui/brand_buttons.h"
#include "core/ui/gradient_scaffold.h"
#include "core/ui/status_banner.h"
#include "core/ui/status_pill.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace orvex;

class TestSharedWidgets : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void bannerPlacesTheActionAfterTheMessage();
    void bannerToneColours_data();
    void bannerToneColours();
    void scaffoldGradientAndBackdrop_data();
    void scaffoldGradientAndBackdrop();
    void busyButtonShowsItsBusyLabel();
    void busySpinnerTurnsOnlyWhileShown();
    void footerText();
    void gradientButtonIsGreyWithoutAnAction_data();
    void gradientButtonIsGreyWithoutAnAction();
};

void TestSharedWidgets::initTestCase()
{
    AppTheme::installFonts();
    AppTheme::light().applyTo(*qApp);
}

void TestSharedWidgets::bannerPlacesTheActionAfterTheMessage()
{
    auto *retry = new QPushButton(QStringLiteral("Tentar novamente"));
    StatusBanner withAction(QStringLiteral("Falha ao carregar."), StatusTone::error, retry);
    StatusBanner without(QStringLiteral("Falha ao carregar."), StatusTone::error);
    // Both banners get the same size, so a difference in message width can come from the action
    // alone.
    for (StatusBanner *banner : {&withAction, &without}) {
        banner->resize(600, 60);
        banner->show();
    }
    QVERIFY(QTest::qWaitForWindowExposed(&withAction));
    auto *message = withAction.findChild<QLabel *>(QStringLiteral("statusBannerMessage"));
    QVERIFY(retry->geometry().left() >= message->geometry().right());
    auto *fullMessage = without.findChild<QLabel *>(QStringLiteral("statusBannerMessage"));
    // Without an action the message takes over its room and ends at most 20 pixels or so from the
    // right edge, at 580 of 600.
    QVERIFY(fullMessage->width() > message->width());
    QVERIFY(fullMessage->geometry().right() >= without.width() - 20);
}

void TestSharedWidgets::bannerToneColours_data()
{
    QTest::addColumn<StatusTone>("tone");
    QTest::addColumn<QRgb>("color");
    // Leading FF is full alpha: the tone colours are opaque and compared exactly.
    QTest::newRow("info") << StatusTone::info << QRgb(0xFF007D83);
    QTest::newRow("success") << StatusTone::success << QRgb(0xFF10B981);
    QTest::newRow("warning") << StatusTone::warning << QRgb(0xFFF59E0B);
    QTest::newRow("error") << StatusTone::error << QRgb(0xFFEF4444);
}

void TestSharedWidgets::bannerToneColours()
{
    QFETCH(StatusTone, tone);
    QFETCH(QRgb, color);
    QCOMPARE(toneColor(tone).rgba(), color);
    // Tones also need an icon, so that colour is not the sole signal.
    QVERIFY(!toneIconName(tone).isEmpty());
}

void TestSharedWidgets::scaffoldGradientAndBackdrop_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QRgb>("from");
    QTest::addColumn<QRgb>("to");
    QTest::newRow("light") << false << QRgb(0xFFF1F5F9) << QRgb(0xFFE2E8F0);
    QTest::newRow("dark") << true << QRgb(0xFF1E293B) << QRgb(0xFF0F172A);
}

void TestSharedWidgets::scaffoldGradientAndBackdrop()
{
    QFETCH(bool, dark);
    QFETCH(QRgb, from);
    QFETCH(QRgb, to);
    GradientScaffold scaffold(new QLabel(QStringLiteral("corpo")), nullptr, dark);
    auto *backdrop = new QWidget;
    scaffold.setBackdrop(backdrop);
    scaffold.resize(800, 600);
    scaffold.show();
    // The first colour belongs to the top-left corner, where the dark case samples the painted
    // page below. In the light case the backdrop covers that corner, so no pixel is read.
    QCOMPARE(scaffold.gradientColors().first.rgba(), from);
    QCOMPARE(scaffold.gradientColors().second.rgba(), to);
    QCOMPARE(backdrop->isVisible(), !dark);
    // The backdrop follows the scaffold's size in dark mode as well, where it stays hidden.
    QCOMPARE(backdrop->size(), scaffold.size());
    // The page colour shows at the top-left corner when there is no backdrop.
    if (dark)
        QCOMPARE(scaffold.grab().toImage().pixel(0, 0), from);
}

// A busy button on a hidden screen must not keep waking the program.
void TestSharedWidgets::busySpinnerTurnsOnlyWhileShown()
{
    QWidget window;
    // The button is a child of the window, so it is shown and hidden along with it and deleted by
    // it.
    auto *button = new GradientButton(QStringLiteral("login"), QStringLiteral("Entrar"), &window);
    auto *spinner = button->findChild<QTimer *>(QStringLiteral("busySpinner"));
    QVERIFY(spinner);
    button->setBusy(true, QStringLiteral("Entrando..."));
    // Being busy is not enough to start the timer; the button must also be visible.
    QVERIFY(!spinner->isActive());
    window.show();
    QVERIFY(spinner->isActive());
    window.hide();
    QVERIFY(!spinner->isActive());
    // The busy state outlives hiding: showing the window restarts the spinner without another
    // setBusy() call.
    window.show();
    QVERIFY(spinner->isActive());
    // The other way to stop it: work ends while the button is still on screen.
    button->setBusy(false);
    QVERIFY(!spinner->isActive());
}

void TestSharedWidgets::busyButtonShowsItsBusyLabel()
{
    GradientButton button(QStringLiteral("login"), QStringLiteral("Entrar"));
    QSignalSpy clicks(&button, &QAbstractButton::clicked);
    button.setBusy(true, QStringLiteral("Entrando..."));
    QCOMPARE(button.text(), QStringLiteral("Entrando..."));
    // The normal label is remembered while busy and comes back without being passed again.
    button.setBusy(false);
    QCOMPARE(button.text(), QStringLiteral("Entrar"));
    button.resize(60, 52); // far too narrow: the label is elided, never overflows
    button.show();
    // grab() runs the painting code at this width.
    QVERIFY(!button.grab().isNull());
}

void TestSharedWidgets::gradientButtonIsGreyWithoutAnAction_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("busy");
    QTest::addColumn<bool>("teal");
    QTest::newRow("has an action") << true << false << true;
    QTest::newRow("disabled") << false << false << false;
    // Enabled decides the colour, not busy: a busy button whose action is gone turns grey too.
    QTest::newRow("busy, its action taken away") << false << true << false;
}

void TestSharedWidgets::gradientButtonIsGreyWithoutAnAction()
{
    QFETCH(bool, enabled);
    QFETCH(bool, busy);
    QFETCH(bool, teal);
    GradientButton button(QStringLiteral("login"), QStringLiteral("Entrar"));
    button.resize(240, 52);
    // Both states are set before the grab, which paints the button without it having been shown.
    button.setEnabled(enabled);
    button.setBusy(busy, QStringLiteral("Entrando..."));
    // Near the right end, clear of icon and label: the gradient's end colour.
    const QColor end = button.grab().toImage().pixelColor(226, 6);
    const QColor expected = QColor::fromRgba(teal ? brand::teal : brand::disabledEnd);
    // The sample at x 226 of 240 lies about 94% along the gradient, close to the end colour but
    // not equal to it, so each channel may differ by up to 23. On failure the sampled colour is
    // printed.
    QVERIFY2(qAbs(end.red() - expected.red()) < 24 && qAbs(end.green() - expected.green()) < 24 &&
                 qAbs(end.blue() - expected.blue()) < 24,
             qPrintable(end.name()));
}

void TestSharedWidgets::footerText()
{
    // Three spaces stand on both sides of each bullet, and they are part of the expected text.
    QCOMPARE(BrandFooter::kText, QStringLiteral("TECNOLOGIA   \u2022   BI   \u2022   RESULTADOS"));
}

QTEST_MAIN(TestSharedWidgets)
#include "tst_shared_widgets.moc"

/*
 * Checks the status banner, the gradient scaffold, the gradient button with its busy state and the
 * brand footer by showing real widgets and reading back their geometry, colours, text and pixels.
 * QtTest runs the private slots as tests and, where a slot of the same name ending in _data
 * exists, repeats the test for each row filled in there. Fonts and theme are set once for the
 * whole run, while widgets are built anew inside the tests that need them. Inner parts such as the
 * message label and the spinner timer are found by object name, so renaming one breaks its lookup.
 */
#include "core/theme/app_theme.h"
#include "core/ui/brand_buttons.h"
#include "core/ui/gradient_scaffold.h"
#include "core/ui/status_banner.h"
#include "core/ui/status_pill.h"
#include "support/text_fit.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

using namespace orvex;

class TestSharedWidgets : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void bannerPlacesTheActionAfterTheMessage();
    void bannerShowsItsWholeMessage_data();
    void bannerShowsItsWholeMessage();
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

// QtTest calls this once before the first test, so widgets made later are measured and painted
// with the application's theme already in place.
void TestSharedWidgets::initTestCase()
{
    AppTheme::installFonts();
    AppTheme::light().applyTo(*qApp);
}

// The two banners differ only in having an action, so any difference in label width is room given
// up to the button.
void TestSharedWidgets::bannerPlacesTheActionAfterTheMessage()
{
    auto *retry = new QPushButton(QStringLiteral("Tentar novamente"));
    StatusBanner withAction(QStringLiteral("Falha ao carregar."), StatusTone::error, retry);
    StatusBanner without(QStringLiteral("Falha ao carregar."), StatusTone::error);
    for (StatusBanner *banner : {&withAction, &without}) {
        banner->resize(600, 60);
        banner->show();
    }
    QVERIFY(QTest::qWaitForWindowExposed(&withAction));
    auto *message = withAction.findChild<QLabel *>(QStringLiteral("statusBannerMessage"));
    // geometry() is relative to the parent, so this proves left-to-right order only while the
    // button and the label share one.
    QVERIFY(retry->geometry().left() >= message->geometry().right());
    auto *fullMessage = without.findChild<QLabel *>(QStringLiteral("statusBannerMessage"));
    QVERIFY(fullMessage->width() > message->width());
    // With no button the label must reach to within 20 pixels of the edge: in a banner 600 wide it
    // has to end at 580 or later.
    QVERIFY(fullMessage->geometry().right() >= without.width() - 20);
}

// Three widths by four placements give twelve rows. QWIDGETSIZE_MAX is Qt's default maximum width,
// so the rows using it are in effect uncapped.
void TestSharedWidgets::bannerShowsItsWholeMessage_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("cap");
    QTest::addColumn<bool>("centred");
    for (const int width : {480, 760, 1280}) {
        QTest::addRow("%d wide, full width", width) << width << QWIDGETSIZE_MAX << false;
        QTest::addRow("%d wide, at most 560", width) << width << 560 << false;
        QTest::addRow("%d wide, at most 560 and centred", width) << width << 560 << true;
        QTest::addRow("%d wide, at most 300 and centred", width) << width << 300 << true;
    }
}

// However wide the column and however the banner is capped and placed in
// it, the message wraps and shows to its last word.
void TestSharedWidgets::bannerShowsItsWholeMessage()
{
    QFETCH(int, width);
    QFETCH(int, cap);
    QFETCH(bool, centred);
    QWidget column;
    column.setObjectName(QStringLiteral("column"));
    auto *layout = new QVBoxLayout(&column);
    layout->setContentsMargins(20, 20, 20, 20);
    auto *banner = new StatusBanner(
        QStringLiteral("Sessao do Quova expirada. Entre novamente para renovar o acesso."),
        StatusTone::error,
        new QPushButton(QStringLiteral("Entrar novamente")),
        &column);
    banner->setMaximumWidth(cap);
    // The stretches above and below soak up the spare height of the 600-high column, so the banner
    // has to ask for enough height for its wrapped text by itself.
    layout->addStretch();
    // An aligned item gets no more width than its size hint, while one without alignment fills the
    // column up to its maximum. The centred rows therefore also test the width the banner asks
    // for.
    layout->addWidget(banner, 0, centred ? Qt::AlignHCenter : Qt::Alignment());
    layout->addStretch();
    column.resize(width, 600);
    column.show();
    QVERIFY(QTest::qWaitForWindowExposed(&column));
    const auto *message = banner->findChild<QLabel *>(QStringLiteral("statusBannerMessage"));
    const QString cut = test::labelCutReason(message, &column);
    QVERIFY2(cut.isEmpty(), qPrintable(cut));
    // A capped banner takes its whole cap before it wraps.
    QCOMPARE(banner->width(), std::min(cap, width - 40));
}

void TestSharedWidgets::bannerToneColours_data()
{
    QTest::addColumn<StatusTone>("tone");
    QTest::addColumn<QRgb>("color");
    QTest::newRow("info") << StatusTone::info << QRgb(0xFF007D83);
    QTest::newRow("success") << StatusTone::success << QRgb(0xFF10B981);
    QTest::newRow("warning") << StatusTone::warning << QRgb(0xFFF59E0B);
    QTest::newRow("error") << StatusTone::error << QRgb(0xFFEF4444);
}

// The expected values hold alpha in their top byte, so a translucent tone fails too. The icon only
// needs some name; which one is left open.
void TestSharedWidgets::bannerToneColours()
{
    QFETCH(StatusTone, tone);
    QFETCH(QRgb, color);
    QCOMPARE(toneColor(tone).rgba(), color);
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
    // isVisible() is true only once the ancestors are shown as well, so this has to come before
    // the backdrop checks.
    scaffold.show();
    QCOMPARE(scaffold.gradientColors().first.rgba(), from);
    QCOMPARE(scaffold.gradientColors().second.rgba(), to);
    // Dark mode hides the backdrop, yet it must still be sized to the whole scaffold.
    QCOMPARE(backdrop->isVisible(), !dark);
    QCOMPARE(backdrop->size(), scaffold.size());
    // The page colour shows at the top-left corner when there is no backdrop.
    if (dark)
        QCOMPARE(scaffold.grab().toImage().pixel(0, 0), from);
}

// A busy button on a hidden screen must not keep waking the program.
void TestSharedWidgets::busySpinnerTurnsOnlyWhileShown()
{
    QWidget window;
    auto *button = new GradientButton(QStringLiteral("login"), QStringLiteral("Entrar"), &window);
    auto *spinner = button->findChild<QTimer *>(QStringLiteral("busySpinner"));
    QVERIFY(spinner);
    button->setBusy(true, QStringLiteral("Entrando..."));
    // The window has not been shown yet, so being busy is not enough to start the timer.
    QVERIFY(!spinner->isActive());
    window.show();
    // Read straight after show(), with no turn of the event loop between, so the timer has to
    // start within that call. Stopping on hide() is held to the same rule.
    QVERIFY(spinner->isActive());
    window.hide();
    QVERIFY(!spinner->isActive());
    window.show();
    QVERIFY(spinner->isActive());
    button->setBusy(false);
    QVERIFY(!spinner->isActive());
}

void TestSharedWidgets::busyButtonShowsItsBusyLabel()
{
    GradientButton button(QStringLiteral("login"), QStringLiteral("Entrar"));
    QSignalSpy clicks(&button, &QAbstractButton::clicked);
    button.setBusy(true, QStringLiteral("Entrando..."));
    QCOMPARE(button.text(), QStringLiteral("Entrando..."));
    // No label is passed here, so the button must have kept its normal one while the busy text
    // replaced it.
    button.setBusy(false);
    QCOMPARE(button.text(), QStringLiteral("Entrar"));
    button.resize(60, 52); // far too narrow: the label is elided, never overflows
    button.show();
    // grab() paints the button into a pixmap, which runs the drawing code at this narrow width.
    QVERIFY(!button.grab().isNull());
}

void TestSharedWidgets::gradientButtonIsGreyWithoutAnAction_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("busy");
    QTest::addColumn<bool>("teal");
    QTest::newRow("has an action") << true << false << true;
    QTest::newRow("disabled") << false << false << false;
    // Being busy does not keep a disabled button teal.
    QTest::newRow("busy, its action taken away") << false << true << false;
}

void TestSharedWidgets::gradientButtonIsGreyWithoutAnAction()
{
    QFETCH(bool, enabled);
    QFETCH(bool, busy);
    QFETCH(bool, teal);
    GradientButton button(QStringLiteral("login"), QStringLiteral("Entrar"));
    button.resize(240, 52);
    button.setEnabled(enabled);
    button.setBusy(busy, QStringLiteral("Entrando..."));
    // Near the right end, clear of icon and label: the gradient's end colour.
    const QColor end = button.grab().toImage().pixelColor(226, 6);
    // Column 226 of 240 lies about 94 percent of the way along, short of the very end, so each
    // channel may differ by up to 23.
    const QColor expected = QColor::fromRgba(teal ? brand::teal : brand::disabledEnd);
    QVERIFY2(qAbs(end.red() - expected.red()) < 24 && qAbs(end.green() - expected.green()) < 24 &&
                 qAbs(end.blue() - expected.blue()) < 24,
             qPrintable(end.name()));
}

void TestSharedWidgets::footerText()
{
    // An exact match, which includes the three spaces on either side of each bullet.
    QCOMPARE(BrandFooter::kText, QStringLiteral("TECNOLOGIA   \u2022   BI   \u2022   RESULTADOS"));
}

// The macro supplies main() with the application object that widgets need. The moc output is
// included below because the Q_OBJECT class is declared in a source file, not in a header.
QTEST_MAIN(TestSharedWidgets)
#include "tst_shared_widgets.moc"

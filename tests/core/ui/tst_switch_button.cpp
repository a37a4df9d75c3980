/*
 * Drives the Switch control with simulated clicks, key presses and grabbed pixels to pin down its
 * toggling, the geometry and timing of its knob, its colours, and a mode in which a click emits a
 * request and changes nothing. Each test builds its own switches, so no state passes between them
 * except the fonts and light theme that initTestCase applies first. The last test compares no
 * pixels: it saves pictures of four states at two window widths.
 */
#include "core/theme/app_theme.h"
#include "core/ui/switch_button.h"
#include "support/screenshot.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

using namespace orvex;
using namespace orvex::test;

namespace {

// Uses the knob's centre and not an edge, because the knob is 16 pixels wide when off and 24 when
// on. A centre exactly in the middle does not count as right.
bool knobOnTheRight(const Switch &s)
{
    return s.knobRect().center().x() > s.width() / 2.0;
}

// grab() renders the widget into a pixmap, so this also works for a switch that was never shown.
// The point is in widget coordinates and indexes the image directly, so the two agree at a device
// pixel ratio of 1.
QColor pixelAt(Switch &s, QPointF point)
{
    return QColor::fromRgba(s.grab().toImage().pixel(point.toPoint()));
}

} // namespace

class TestSwitchButton : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void toggles_data();
    void toggles();
    void knobSlidesAndGrows();
    void coloursOnAndOff();
    void mirroringSwitchOnlyAsks();
    void screenshots();
};

void TestSwitchButton::initTestCase()
{
    AppTheme::installFonts();
    AppTheme::light().applyTo(*qApp);
}

void TestSwitchButton::toggles_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("how"); // click, space
    QTest::addColumn<bool>("checked");
    QTest::newRow("click") << true << "click" << true;
    QTest::newRow("Space") << true << "space" << true;
    QTest::newRow("disabled: click") << false << "click" << false;
    QTest::newRow("disabled: Space") << false << "space" << false;
}

void TestSwitchButton::toggles()
{
    QFETCH(bool, enabled);
    QFETCH(QString, how);
    QFETCH(bool, checked);
    QWidget window;
    auto *s = new Switch(&window);
    s->setText(QStringLiteral("Só revenda"));
    s->setEnabled(enabled);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Attached after the setup, so it counts just the signals caused by the input below.
    QSignalSpy toggled(s, &QAbstractButton::toggled);
    if (how == QLatin1String("click")) {
        QTest::mouseClick(s, Qt::LeftButton);
    } else {
        s->setFocus(Qt::TabFocusReason);
        QTest::keyClick(s, Qt::Key_Space);
    }
    QCOMPARE(s->isChecked(), checked);
    // An enabled switch must emit exactly once. A disabled one must stay unchecked and emit
    // nothing.
    QCOMPARE(toggled.size(), checked ? 1 : 0);
    if (enabled) { // and back
        QTest::mouseClick(s, Qt::LeftButton);
        QVERIFY(!s->isChecked());
    }
}

void TestSwitchButton::knobSlidesAndGrows()
{
    QWidget window;
    auto *s = new Switch(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QRectF off = s->knobRect();
    QCOMPARE(off.width(), 16.0);
    QVERIFY(!knobOnTheRight(*s));
    s->setChecked(true);
    QVERIFY(!knobOnTheRight(*s)); // it slides, it does not jump
    // Polls while the event loop runs the slide, so the test does not depend on the length of the
    // animation. The width reaches 24 at its end, which makes the position check below meaningful.
    QTRY_COMPARE(s->knobRect().width(), 24.0);
    QVERIFY(knobOnTheRight(*s));
    // Set before it is shown: no slide to watch, it starts in place.
    Switch hidden;
    hidden.setChecked(true);
    hidden.resize(hidden.sizeHint());
    QVERIFY(knobOnTheRight(hidden));
}

void TestSwitchButton::coloursOnAndOff()
{
    Switch s;
    s.resize(s.sizeHint());
    s.setKnobColor(QColor::fromRgba(brand::green));
    const QPointF trackSpot(s.width() / 2.0, s.height() / 2.0); // between the knob positions
    const QColor offTrack = pixelAt(s, trackSpot);
    QCOMPARE(offTrack.rgb(), QColor::fromRgba(brand::border).rgb());
    // The switch is never shown here, so the knob lands at once and the pixels can be read without
    // waiting.
    s.setChecked(true);
    const QPointF leftSpot(10, s.height() / 2.0); // the knob has moved away from here
    QCOMPARE(pixelAt(s, leftSpot).rgb(), QColor::fromRgba(brand::teal).rgb());
    QCOMPARE(pixelAt(s, s.knobRect().center()).rgb(), QColor::fromRgba(brand::green).rgb());
    s.setEnabled(false); // faded
    const QColor disabled = pixelAt(s, leftSpot);
    // Fading is checked as a lighter colour and not as an exact value, so the strength of the fade
    // can change without breaking the test.
    QVERIFY(disabled.lightness() > QColor::fromRgba(brand::teal).lightness());
}

void TestSwitchButton::mirroringSwitchOnlyAsks()
{
    QWidget window;
    auto *s = new Switch(&window);
    s->setAutoToggle(false);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy asked(s, &Switch::toggleRequested);
    QSignalSpy toggled(s, &QAbstractButton::toggled);
    QTest::mouseClick(s, Qt::LeftButton);
    QCOMPARE(asked.size(), 1);
    // The signal carries the state the user wants, the opposite of the one shown: true while
    // unchecked, false after setChecked(true) below.
    QCOMPARE(asked.first().first().toBool(), true);
    QVERIFY(!s->isChecked()); // keeps showing the data until they change
    QCOMPARE(toggled.size(), 0);
    s->setChecked(true); // the reload brings the new state
    QTest::mouseClick(s, Qt::LeftButton);
    QCOMPARE(asked.last().first().toBool(), false);
    QVERIFY(s->isChecked());
}

void TestSwitchButton::screenshots()
{
    for (int width : {1280, 480}) {
        QWidget window;
        window.setAutoFillBackground(true);
        window.resize(width, 90);
        auto *row = new QHBoxLayout(&window);
        const auto add = [row](const QString &label, bool on, bool enabled, QRgb knob) {
            // Created without a parent; adding it to the row hands it to the window, which deletes
            // it at the end of each pass. It is checked before being shown, so no slide is caught
            // in the picture.
            auto *s = new Switch;
            s->setChecked(on);
            s->setEnabled(enabled);
            s->setKnobColor(QColor::fromRgba(knob));
            s->setText(label);
            row->addWidget(s);
            row->addWidget(new QLabel(label));
            row->addSpacing(12);
        };
        add(QStringLiteral("Desligado"), false, true, brand::surface);
        add(QStringLiteral("Ligado"), true, true, brand::surface);
        add(QStringLiteral("Promoção"), true, true, brand::green);
        add(QStringLiteral("Inativo"), true, false, brand::surface);
        row->addStretch(1);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        saveScreenshot(&window, QStringLiteral("switch-%1").arg(width));
    }
}

QTEST_MAIN(TestSwitchButton)
#include "tst_switch_button.moc"

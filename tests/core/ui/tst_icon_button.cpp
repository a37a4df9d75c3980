/*
 * Drives IconButton the way a user does, with the mouse, the Tab and Space keys and hovering, and
 * reads the outcome from signals, focus and grabbed pixels. Tests that need real focus or hover
 * put the button in a shown window and wait for its exposure before sending input. The last test
 * lays the variants out in a row at two widths and saves a picture of each.
 */
#include "core/theme/app_theme.h"
#include "core/ui/icon_button.h"
#include "support/screenshot.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using namespace orvex;
using namespace orvex::test;

class TestIconButton : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void tooltipIsTheAccessibleName();
    void activation_data();
    void activation();
    void clickLeavesFocusInTheForm();
    void hoverTintsTheCircle();
    void sizeAndColourAreConfigurable();
    void screenshots();
};

void TestIconButton::initTestCase()
{
    AppTheme::installFonts();
    AppTheme::light().applyTo(*qApp);
}

void TestIconButton::tooltipIsTheAccessibleName()
{
    IconButton button(QStringLiteral("refresh"), QStringLiteral("Atualizar"));
    QCOMPARE(button.toolTip(), QStringLiteral("Atualizar"));
    QCOMPARE(button.accessibleName(), QStringLiteral("Atualizar"));
    // The accessible name must follow later changes of the tooltip too, not just the text given to
    // the constructor.
    button.setToolTip(QStringLiteral("Recolher periodo"));
    QCOMPARE(button.accessibleName(), QStringLiteral("Recolher periodo"));
    QVERIFY(button.text().isEmpty()); // icon only
}

void TestIconButton::activation_data()
{
    QTest::addColumn<bool>("enabled");
    // QtTest stores the plain literals streamed below as QString, which is why this column can
    // have that type.
    QTest::addColumn<QString>("how"); // click, space
    QTest::addColumn<int>("clicks");
    QTest::newRow("click") << true << "click" << 1;
    QTest::newRow("space on the focused button") << true << "space" << 1;
    QTest::newRow("disabled ignores a click") << false << "click" << 0;
    QTest::newRow("disabled ignores space") << false << "space" << 0;
}

void TestIconButton::activation()
{
    QFETCH(bool, enabled);
    QFETCH(QString, how);
    QFETCH(int, clicks);
    QWidget window;
    auto *button = new IconButton(QStringLiteral("edit"), QStringLiteral("Alterar preço"), &window);
    button->setEnabled(enabled);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The spy has to be connected before the input is sent, as it records just the signals emitted
    // from then on.
    QSignalSpy spy(button, &QAbstractButton::clicked);
    if (how == QLatin1String("click")) {
        QTest::mouseClick(button, Qt::LeftButton);
    } else {
        button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button, Qt::Key_Space);
    }
    QCOMPARE(spy.size(), clicks);
}

void TestIconButton::clickLeavesFocusInTheForm()
{
    QWidget window;
    auto *field = new QLineEdit(&window);
    auto *clear = new IconButton(QStringLiteral("close"), QStringLiteral("Limpar busca"), &window);
    auto *layout = new QHBoxLayout(&window);
    layout->addWidget(field);
    layout->addWidget(clear);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    field->setFocus();
    // Clearing a search must leave the cursor in the field, so the mouse may not move the focus to
    // the button while Tab still does. A focus policy that accepts Tab but not clicks meets both
    // checks.
    QTest::mouseClick(clear, Qt::LeftButton);
    QVERIFY(field->hasFocus());
    // Tab still reaches it.
    QTest::keyClick(field, Qt::Key_Tab);
    QVERIFY(clear->hasFocus());
}

void TestIconButton::hoverTintsTheCircle()
{
    QWidget window;
    window.resize(200, 100);
    auto *button = new IconButton(QStringLiteral("tune"), QStringLiteral("Filtros"), &window);
    button->move(50, 30);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // For a circle 40 across, x = 4 is 16 from the centre, within the radius of 20.
    const QPoint nearEdge(4, button->height() / 2); // inside the circle, outside the glyph
    const QColor resting = QColor::fromRgba(button->grab().toImage().pixel(nearEdge));
    QCOMPARE(resting, window.palette().color(QPalette::Window)); // flat at rest
    QTest::mouseMove(button, button->rect().center());
    // The enter event comes through the event loop, so the test waits for it before grabbing the
    // hovered look.
    QTRY_VERIFY(button->underMouse());
    const QColor hovered = QColor::fromRgba(button->grab().toImage().pixel(nearEdge));
    QVERIFY(hovered != resting);
    // A neutral grey has equal channels and would fail here, though it passes the check above.
    QVERIFY(hovered.green() - hovered.red() > 5); // a teal tint
}

void TestIconButton::sizeAndColourAreConfigurable()
{
    IconButton button(QStringLiteral("info_outline"), QStringLiteral("O que e isto?"));
    QCOMPARE(button.sizeHint(), QSize(40, 40));
    button.setDiameter(34);
    button.setIconPixelSize(17);
    button.setIconColor(QColor::fromRgba(brand::red));
    QCOMPARE(button.sizeHint(), QSize(34, 34));
    // No layout or window sizes this button, so it takes its new size by hand before it is
    // grabbed.
    button.resize(button.sizeHint());
    // Counts the pixels whose red exceeds green by more than 80: (200, 60, 60) counts with 140,
    // while a grey never does. Faint edge pixels of the glyph fall below the limit, so the check
    // asks for more than 10 rather than an exact number.
    const auto redPixels = [](const QImage &image) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = QColor::fromRgba(image.pixel(x, y));
                count += c.red() - c.green() > 80;
            }
        }
        return count;
    };
    QVERIFY(redPixels(button.grab().toImage()) > 10);
    button.setEnabled(false); // the muted slate, whatever the colour
    QCOMPARE(redPixels(button.grab().toImage()), 0);
}

void TestIconButton::screenshots()
{
    for (int width : {1280, 480}) {
        QWidget window;
        window.setObjectName(QStringLiteral("iconButtonGallery"));
        window.setAutoFillBackground(true);
        window.resize(width, 80);
        auto *row = new QHBoxLayout(&window);
        // The buttons are made without a parent; the layout hands them to the window, which
        // deletes them at the end of each round.
        row->addWidget(new IconButton(QStringLiteral("refresh"), QStringLiteral("Atualizar")));
        auto *tonal =
            new IconButton(QStringLiteral("chevron_left"), QStringLiteral("Filial anterior"));
        tonal->setRestingFill(tinted(brand::teal, 0.12));
        row->addWidget(tonal);
        auto *small = new IconButton(QStringLiteral("edit"), QStringLiteral("Alterar preço"));
        small->setDiameter(32);
        small->setIconPixelSize(18);
        row->addWidget(small);
        auto *disabled =
            new IconButton(QStringLiteral("edit"), QStringLiteral("Item sem cadastro"));
        disabled->setEnabled(false);
        row->addWidget(disabled);
        auto *hovered = new IconButton(QStringLiteral("logout"), QStringLiteral("Sair"));
        hovered->setIconColor(QColor::fromRgba(brand::red));
        row->addWidget(hovered);
        row->addStretch(1);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The pointer is really placed on the last button, so the picture shows its hover look
        // beside the resting ones.
        QTest::mouseMove(hovered, hovered->rect().center());
        QTRY_VERIFY(hovered->underMouse());
        saveScreenshot(&window, QStringLiteral("icon-button-%1").arg(width));
    }
}

QTEST_MAIN(TestIconButton)
#include "tst_icon_button.moc"

/*
 * Opens an Overlay over a shown window and checks how it covers, keeps and returns control of that
 * window. FormOverlay supplies a panel with something to focus, and Window supplies a page field
 * that holds the focus beforehand, so a test can tell where the focus went and whether it came
 * back. Closing has two stages that the tests look at separately: the overlay is off the screen at
 * once, while its deletion may need a turn of the event loop. A QPointer therefore watches the
 * overlay wherever a test closes it.
 */
#include "core/theme/app_theme.h"
#include "core/ui/overlay.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace orvex;

namespace {

// The smallest overlay: a panel with two fields and a button, centred.
class FormOverlay : public Overlay
{
public:
    // The anchor and the owner go straight to Overlay, and they may be different objects: the
    // anchor leads to the window to cover, while the end of the owner closes the overlay.
    FormOverlay(QWidget *anchor, QObject &owner)
        : Overlay(anchor, owner)
    {
        setObjectName(QStringLiteral("formOverlay"));
        auto *panel = new QWidget(this);
        panel->setObjectName(QStringLiteral("formPanel"));
        panel->setFixedSize(300, 200);
        auto *column = new QVBoxLayout(panel);
        first = new QLineEdit(panel);
        second = new QLineEdit(panel);
        button = new QPushButton(QStringLiteral("Salvar"), panel);
        column->addWidget(first);
        column->addWidget(second);
        column->addWidget(button);
        // The panel is handed over last, with its fields already in the layout.
        setPanel(panel);
    }

    // Children of the panel, deleted together with the overlay. A test must not use them once its
    // QPointer to the overlay is null.
    QLineEdit *first;
    QLineEdit *second;
    QPushButton *button;
};

// A window with one field of its own, which has the focus before an overlay opens.
struct Window
{
    Window()
    {
        widget.resize(800, 600);
        field = new QLineEdit(&widget);
        field->setObjectName(QStringLiteral("pageField"));
        field->setGeometry(10, 10, 200, 40);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        // hasFocus() is true only inside the active window, so the window has to be active before
        // the field asks for the focus.
        QApplication::setActiveWindow(&widget);
        field->setFocus();
    }

    // Held by value, so the field and an overlay still open at the end of a test are deleted with
    // it as its children.
    QWidget widget;
    QLineEdit *field = nullptr;
};

} // namespace

class TestOverlay : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void coversTheWindowAndFollowsItsSize();
    void outsideClickAndEscape_data();
    void outsideClickAndEscape();
    void tabStaysInsideThePanel();
    void closingGivesTheFocusBack_data();
    void closingGivesTheFocusBack();
    void ownerEndClosesItEvenFromItsOwnButton();
    void windowDeletedWithAnOpenOverlay();
};

void TestOverlay::initTestCase()
{
    AppTheme::installFonts();
    AppTheme::light().applyTo(*qApp);
}

void TestOverlay::coversTheWindowAndFollowsItsSize()
{
    Window w;
    auto *inner = new QWidget(&w.widget); // any widget of the window is an anchor
    auto *overlay = new FormOverlay(inner, w.widget);
    QCOMPARE(overlay->parentWidget(), &w.widget);
    overlay->open();
    QVERIFY(overlay->isVisible());
    QCOMPARE(overlay->geometry(), w.widget.rect());
    // QRect::center() rounds down: in 800x600 both centres are (399, 299), with the panel's top
    // left corner at (250, 200).
    QCOMPARE(overlay->panel()->geometry().center(), w.widget.rect().center());
    w.widget.resize(480, 700);
    // Compared without a wait, so the overlay must take the new size during resize() itself. The
    // 300x200 panel then moves to (90, 250), and both centres become (239, 349).
    QCOMPARE(overlay->geometry(), QRect(0, 0, 480, 700));
    QCOMPARE(overlay->panel()->geometry().center(), QRect(0, 0, 480, 700).center());
    // The scrim dims what lies under it.
    const QColor corner = QColor::fromRgba(w.widget.grab().toImage().pixel(470, 690));
    // Lightness runs from 0 to 255. The pixel sampled at (470, 690) lies outside the panel, which
    // ends at x = 389 and y = 449.
    QVERIFY(corner.lightness() < 200);
}

void TestOverlay::outsideClickAndEscape_data()
{
    QTest::addColumn<bool>("dismissible");
    QTest::addColumn<QString>("action"); // outside, inside, escape
    // This column and the next are the expected numbers of outsideClicked and escapePressed
    // signals. They are the same with and without dismissible; what that setting changes is
    // whether the overlay closes.
    QTest::addColumn<int>("outside");
    QTest::addColumn<int>("escapes");
    QTest::addColumn<bool>("closes");
    QTest::newRow("click on the scrim") << false << "outside" << 1 << 0 << false;
    QTest::newRow("click on the panel") << false << "inside" << 0 << 0 << false;
    QTest::newRow("Esc") << false << "escape" << 0 << 1 << false;
    QTest::newRow("dismissible: click on the scrim closes") << true << "outside" << 1 << 0 << true;
    QTest::newRow("dismissible: click on the panel stays") << true << "inside" << 0 << 0 << false;
    QTest::newRow("dismissible: Esc closes") << true << "escape" << 0 << 1 << true;
}

void TestOverlay::outsideClickAndEscape()
{
    QFETCH(bool, dismissible);
    QFETCH(QString, action);
    QFETCH(int, outside);
    QFETCH(int, escapes);
    QFETCH(bool, closes);
    Window w;
    // Becomes null when the overlay deletes itself, which a raw pointer could not show.
    QPointer<FormOverlay> overlay = new FormOverlay(&w.widget, w.widget);
    overlay->setDismissible(dismissible);
    QSignalSpy outsideSpy(overlay.data(), &Overlay::outsideClicked);
    QSignalSpy escapeSpy(overlay.data(), &Overlay::escapePressed);
    QSignalSpy closedSpy(overlay.data(), &Overlay::closed);
    overlay->open(overlay->first);
    // The point (5, 5) is in the overlay's coordinates and falls on the scrim, since the panel
    // starts at (250, 200). The inside click uses the panel's own coordinates, near its bottom
    // right corner.
    if (action == QLatin1String("outside"))
        QTest::mouseClick(overlay, Qt::LeftButton, {}, QPoint(5, 5));
    else if (action == QLatin1String("inside"))
        QTest::mouseClick(overlay->panel(), Qt::LeftButton, {}, QPoint(290, 190));
    else
        QTest::keyClick(overlay->first, Qt::Key_Escape); // from a field inside the panel
    // Read straight after the event, so the signals, closed included, have to be sent while the
    // click or key is being handled.
    QCOMPARE(outsideSpy.size(), outside);
    QCOMPARE(escapeSpy.size(), escapes);
    QCOMPARE(closedSpy.size(), closes ? 1 : 0);
    if (closes) {
        // The deletion may come after closed was sent, so this runs the event loop until the
        // pointer is null.
        QTRY_VERIFY(!overlay);
    } else {
        QTest::qWait(10); // nor does it close a turn later
        QVERIFY(overlay && overlay->isVisible());
    }
}

void TestOverlay::tabStaysInsideThePanel()
{
    Window w;
    auto *overlay = new FormOverlay(&w.widget, w.widget);
    overlay->open(overlay->first);
    QVERIFY(overlay->first->hasFocus());
    QTest::keyClick(overlay->first, Qt::Key_Tab);
    QVERIFY(overlay->second->hasFocus());
    QTest::keyClick(overlay->second, Qt::Key_Tab);
    QVERIFY(overlay->button->hasFocus());
    QTest::keyClick(overlay->button, Qt::Key_Tab);
    QVERIFY(overlay->first->hasFocus()); // wraps, never reaches the page's field
    QTest::keyClick(overlay->first, Qt::Key_Backtab);
    QVERIFY(overlay->button->hasFocus());
    // A field that is disabled is skipped.
    overlay->second->setEnabled(false);
    // From the button, Tab wraps to the first field; the next Tab has to pass over the disabled
    // second one and land on the button.
    QTest::keyClick(overlay->button, Qt::Key_Tab);
    QTest::keyClick(overlay->first, Qt::Key_Tab);
    QVERIFY(overlay->button->hasFocus());
}

void TestOverlay::closingGivesTheFocusBack_data()
{
    QTest::addColumn<QString>("how"); // finish, close, delete, owner
    QTest::newRow("finish") << "finish";
    QTest::newRow("QWidget::close") << "close";
    QTest::newRow("deleted while open") << "delete";
    QTest::newRow("owner destroyed") << "owner";
}

void TestOverlay::closingGivesTheFocusBack()
{
    QFETCH(QString, how);
    Window w;
    // On the heap, because the last row ends the overlay by deleting its owner.
    auto *owner = new QObject;
    // The anchor is the page's field, which also has to get the focus back.
    QPointer<FormOverlay> overlay = new FormOverlay(w.field, *owner);
    QVERIFY(w.field->hasFocus());
    overlay->open(overlay->second);
    QVERIFY(overlay->second->hasFocus());
    if (how == QLatin1String("finish"))
        overlay->finish();
    else if (how == QLatin1String("close"))
        overlay->close();
    else if (how == QLatin1String("delete"))
        delete overlay;
    else
        delete owner;
    // After a direct delete the pointer is already null and there is nothing left to look at. In
    // the other rows the overlay may still exist, but must be hidden.
    if (overlay)
        QVERIFY(!overlay->isVisible()); // gone from the screen at once
    QTRY_VERIFY(!overlay);
    QTRY_VERIFY(w.field->hasFocus());
    // In the owner row it has been deleted above; a second delete would be an error.
    if (how != QLatin1String("owner"))
        delete owner;
}

void TestOverlay::ownerEndClosesItEvenFromItsOwnButton()
{
    // A dialog whose button rebuilds the page that opened it.
    Window w;
    // The page is both anchor and owner, so deleting it ends the overlay although the window lives
    // on.
    auto *page = new QWidget(&w.widget);
    QPointer<FormOverlay> overlay = new FormOverlay(page, *page);
    // The page goes while its button is still sending clicked. Destroying the overlay at that
    // moment would destroy the sender too, so it may be hidden first and deleted later.
    QObject::connect(overlay->button, &QPushButton::clicked, page, [page] { delete page; });
    overlay->open();
    QTest::mouseClick(overlay->button, Qt::LeftButton);
    QVERIFY(!overlay || !overlay->isVisible());
    QTRY_VERIFY(!overlay);
    // The window takes clicks again.
    QTest::mouseClick(w.field, Qt::LeftButton);
    QVERIFY(w.field->hasFocus());
}

void TestOverlay::windowDeletedWithAnOpenOverlay()
{
    auto *window = new QWidget;
    window->resize(400, 300);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    auto *field = new QLineEdit(window);
    field->show();
    field->setFocus();
    // Outlives the window, so it is not the owner that ends the overlay here but the deletion of
    // its parent.
    QObject owner;
    QPointer<FormOverlay> overlay = new FormOverlay(window, owner);
    overlay->open(overlay->first);
    delete window;
    // No wait: a parent widget deletes its children before its own delete returns.
    QVERIFY(!overlay);
    QTest::qWait(10); // nothing left scheduled touches the deleted window
}

QTEST_MAIN(TestOverlay)
#include "tst_overlay.moc"

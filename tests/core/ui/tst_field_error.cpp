/*
 * Covers marking an input as wrong and removing the mark: the error state, the message line, the
 * accessible description and the colours on screen. Form builds the caption, field and message
 * that the cases share, and borderColour reads the border from a picture of the field. These
 * colours come from the theme, so initTestCase applies it before the first form is made.
 */
#include "core/theme/app_theme.h"
#include "core/ui/field_error.h"
#include "support/screenshot.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

using namespace orvex;
using namespace orvex::test;

namespace {

// A labelled form field as the screens build it: caption, field, error line.
struct Form
{
    explicit Form(int width)
    {
        widget.setAutoFillBackground(true);
        widget.resize(width, 200);
        auto *column = new QVBoxLayout(&widget);
        column->addWidget(new QLabel(QStringLiteral("Novo preço")));
        // Made without a parent; adding it to the layout makes it a child of widget, which deletes
        // it together with the Form.
        field = new QLineEdit;
        field->setPlaceholderText(QStringLiteral("0,00"));
        column->addWidget(field);
        message = FieldError::label(QStringLiteral("priceError"), &widget);
        column->addWidget(message);
        column->addStretch(1);
    }

    QWidget widget;
    QLineEdit *field = nullptr;
    QLabel *message = nullptr;
};

// The colour of the field's border, half way down its left edge.
QColor borderColour(QLineEdit *field)
{
    // grab() paints the field, so this reads what is drawn and not what a property says. Height
    // and pixel positions are both in device pixels, so the row is the middle one at any screen
    // scale.
    const QImage image = field->grab().toImage();
    return QColor::fromRgba(image.pixel(1, image.height() / 2));
}

} // namespace

class TestFieldError : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void setShowsAndClearHides();
    void messageIsPlainText();
    void screenshots();
};

void TestFieldError::initTestCase()
{
    AppTheme::installFonts();
    AppTheme::light().applyTo(*qApp);
}

void TestFieldError::setShowsAndClearHides()
{
    Form form(480);
    form.widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form.widget));
    QVERIFY(!form.message->isVisible());
    // Kept from the untouched field so that the last check can show that clear() brings back
    // exactly this colour.
    const QColor normal = borderColour(form.field);

    FieldError::set(form.field, form.message, QStringLiteral("Informe um preço maior que zero."));
    QVERIFY(FieldError::hasError(form.field));
    QVERIFY(form.message->isVisible());
    QCOMPARE(form.message->text(), QStringLiteral("Informe um preço maior que zero."));
    // A screen reader cannot convey the red border, so the message has to be on the field itself
    // as well.
    QCOMPARE(form.field->accessibleDescription(), form.message->text());
    const QColor red = borderColour(form.field);
    QVERIFY(red != normal);
    // Limits instead of one exact value let the shade change with the theme as long as it stays
    // clearly red.
    QVERIFY(red.red() > 200 && red.green() < 120); // the error red
    QVERIFY(QColor(form.message->palette().color(QPalette::WindowText)).red() > 200);

    // Typing does not clear it by itself; the screen decides when.
    QTest::keyClicks(form.field, QStringLiteral("12"));
    QVERIFY(FieldError::hasError(form.field));

    FieldError::clear(form.field, form.message);
    QVERIFY(!FieldError::hasError(form.field));
    QVERIFY(!form.message->isVisible());
    QVERIFY(form.field->accessibleDescription().isEmpty());
    QCOMPARE(borderColour(form.field), normal);
}

void TestFieldError::messageIsPlainText()
{
    Form form(480);
    // QLabel's default is to guess the format, and a message containing tags would then be
    // rendered as rich text.
    QCOMPARE(form.message->textFormat(), Qt::PlainText);
    QCOMPARE(form.message->property("role").toString(), QStringLiteral("fieldError"));
    // Wrapping lets a long message grow downwards instead of widening the form, as the two
    // sentences in screenshots() do at 480 px.
    QVERIFY(form.message->wordWrap());
}

void TestFieldError::screenshots()
{
    for (int width : {1280, 480}) {
        Form form(width);
        form.widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form.widget));
        // Placeholder and value read the same here; setting the text makes the picture show a real
        // value.
        form.field->setText(QStringLiteral("0,00"));
        FieldError::set(form.field,
                        form.message,
                        QStringLiteral("Informe um preço maior que zero. O valor atual não pode "
                                       "ser usado como preço de venda nesta filial."));
        saveScreenshot(&form.widget, QStringLiteral("field-error-%1").arg(width));
    }
}

QTEST_MAIN(TestFieldError)
#include "tst_field_error.moc"

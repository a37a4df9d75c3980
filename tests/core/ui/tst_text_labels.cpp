/*
 * Checks two labels that cope with too little width in different ways: one lowers its font size
 * until the text fits, the other cuts the text and offers the whole of it as a tooltip. In both
 * cases text() must go on returning the full string. The results are read after the label has been
 * exposed, since the elided one measures itself when it paints.
 */
#include "core/theme/app_theme.h"
#include "core/ui/elided_label.h"
#include "core/ui/fit_text_label.h"
#include "core/ui/plain_text.h"

#include <QApplication>
#include <QTest>

using namespace orvex;

class TestTextLabels : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void fitLabelShrinksOnlyWhenTooNarrow_data();
    void fitLabelShrinksOnlyWhenTooNarrow();
    void elidedLabelKeepsTheWholeTextInItsTooltip_data();
    void elidedLabelKeepsTheWholeTextInItsTooltip();
};

void TestTextLabels::initTestCase()
{
    AppTheme::installFonts();
    AppTheme::light().applyTo(*qApp);
}

void TestTextLabels::fitLabelShrinksOnlyWhenTooNarrow_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("shrunk");
    QTest::newRow("room to spare") << 600 << false;
    QTest::newRow("too narrow") << 120 << true;
}

void TestTextLabels::fitLabelShrinksOnlyWhenTooNarrow()
{
    QFETCH(int, width);
    QFETCH(bool, shrunk);
    const QString text = QStringLiteral("R$ 1.523.407,52");
    FitTextLabel label(text);
    label.setFitFont(AppTheme::font(32, QFont::Bold));
    // Only the width is squeezed. The height stays at the size hint, so a smaller font can be put
    // down to the width alone.
    label.resize(width, label.sizeHint().height());
    label.show();
    QVERIFY(QTest::qWaitForWindowExposed(&label));

    QCOMPARE(label.text(), text); // every digit stays
    // 32 is the pixel size asked for above: at 600 wide it must be kept, at 120 wide the fitted
    // size must be below it.
    QCOMPARE(label.fittedPixelSize() < 32, shrunk);
    QFont fitted = label.fitFont();
    fitted.setPixelSize(label.fittedPixelSize());
    // Measures the text again with the fitted size, so a font that shrank but not far enough still
    // fails.
    QVERIFY(QFontMetricsF(fitted).horizontalAdvance(text) <= width);
}

void TestTextLabels::elidedLabelKeepsTheWholeTextInItsTooltip_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("elided");
    QTest::newRow("fits") << 500 << false;
    QTest::newRow("cut") << 80 << true;
}

void TestTextLabels::elidedLabelKeepsTheWholeTextInItsTooltip()
{
    QFETCH(int, width);
    QFETCH(bool, elided);
    const QString text = QStringLiteral("Cartao de credito parcelado pela loja");
    ElidedLabel label(text);
    label.resize(width, 24);
    label.show();
    QVERIFY(QTest::qWaitForWindowExposed(&label));
    QCOMPARE(label.isElided(), elided);
    // The tooltip is tied to the cut: a text that fits must leave it empty.
    QCOMPARE(label.toolTip(), elided ? plainToolTip(text) : QString());
    QCOMPARE(label.text(), text);

    // A new text or a larger font is measured again at the next paint.
    label.setText(QStringLiteral("Pix"));
    label.repaint();
    QVERIFY(!label.isElided());
    QCOMPARE(label.toolTip(), QString());
    // Going back to the long text at 60 pixels makes even the 500 wide row too narrow, so both
    // rows must now end up cut.
    label.setText(text);
    label.setStyleSheet(QStringLiteral("font-size: 60px;"));
    label.repaint();
    QVERIFY(label.isElided());
    QCOMPARE(label.toolTip(), plainToolTip(text));
}

QTEST_MAIN(TestTextLabels)
#include "tst_text_labels.moc"

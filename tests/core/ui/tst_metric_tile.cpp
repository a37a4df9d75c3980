/*
 * Checks that a MetricTile narrower than its figure still shows the whole text, by shrinking it,
 * and that the tile's form decides the colour of the value.
 */
#include "core/theme/app_theme.h"
#include "core/ui/fit_text_label.h"
#include "core/ui/metric_tile.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

using namespace orvex;
using namespace Qt::StringLiterals;

class TestMetricTile : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void showsLabelAndWholeValue_data();
    void showsLabelAndWholeValue();
};

void TestMetricTile::initTestCase()
{
    AppTheme::installFonts();
    AppTheme::light().applyTo(*qApp);
}

void TestMetricTile::showsLabelAndWholeValue_data()
{
    QTest::addColumn<MetricTile::Form>("form");
    QTest::addColumn<QColor>("valueColor");
    const QColor accent = QColor::fromRgba(brand::green);
    QTest::newRow("inline: the value in the accent") << MetricTile::Form::Inline << accent;
    QTest::newRow("boxed: the value in the text colour")
        << MetricTile::Form::Boxed << QColor::fromRgba(brand::text);
}

void TestMetricTile::showsLabelAndWholeValue()
{
    QFETCH(MetricTile::Form, form);
    QFETCH(QColor, valueColor);
    // Both rows pass the same green accent, so the boxed row shows that the accent is not used for
    // the value in that form.
    MetricTile tile(form,
                    u"Venda Total"_s,
                    u"R$ 1.234.567,89"_s,
                    u"payments"_s,
                    QColor::fromRgba(brand::green));
    // The width is set before the tile is shown and forces the shrinking: in a wider tile the
    // figure could fit at its full size, and the fitted size would no longer be smaller.
    tile.resize(140, 68);
    tile.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tile));
    QCOMPARE(tile.accessibleName(), u"Venda Total: R$ 1.234.567,89"_s);
    auto *label = tile.findChild<QLabel *>(u"metricLabel"_s);
    auto *value = tile.findChild<FitTextLabel *>(u"metricValue"_s);
    // Stops here if either child was renamed, before the pointers are used.
    QVERIFY(label && value);
    QCOMPARE(label->text(), u"Venda Total"_s);
    // Too narrow for the figure at its full size: it shrinks, every digit kept.
    QCOMPARE(value->text(), u"R$ 1.234.567,89"_s);
    QVERIFY(value->fittedPixelSize() < value->fitFont().pixelSize());
    QVERIFY(value->width() <= tile.width());
    QCOMPARE(value->textColor(), valueColor);
}

QTEST_MAIN(TestMetricTile)
#include "tst_metric_tile.moc"

/*
 * Checks which image file the logo uses for a given height and screen density, and that the
 * pre-scaled copies can replace the original without changing the layout. Both tests are table
 * driven: Qt Test calls the slot ending in _data first, then runs the slot of the same name once
 * per row. The four paths are shared, so the files expected by the first test are the ones
 * measured by the second.
 */
#include "features/auth/presentation/orvex_logo.h"

#include <QImageReader>
#include <QTest>

using namespace orvex;

namespace {

const QString kSized150 = QStringLiteral(":/assets/images/SolvaneOrvex_sem_fundo_150.png");
const QString kSized300 = QStringLiteral(":/assets/images/SolvaneOrvex_sem_fundo_300.png");
const QString kSized180 = QStringLiteral(":/assets/images/SolvaneOrvex_sem_fundo_180.png");
const QString kSized360 = QStringLiteral(":/assets/images/SolvaneOrvex_sem_fundo_360.png");

} // namespace

class TestOrvexLogo : public QObject
{
    Q_OBJECT
private slots:
    void readsTheCopyMadeForTheScreen_data();
    void readsTheCopyMadeForTheScreen();
    void copiesTakeTheOriginalsPlace_data();
    void copiesTakeTheOriginalsPlace();
};

void TestOrvexLogo::readsTheCopyMadeForTheScreen_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QString>("expected");
    const QString original = OrvexLogo::kAsset;
    QTest::newRow("login, plain screen") << 150 << 1.0 << kSized150;
    QTest::newRow("login, double density") << 150 << 2.0 << kSized300;
    QTest::newRow("group selection, plain screen") << 180 << 1.0 << kSized180;
    QTest::newRow("group selection, double density") << 180 << 2.0 << kSized360;
    // 150 at a ratio of 1.25 needs 187.5 pixels, a size with no copy, so the original is expected
    // and not the nearest copy.
    QTest::newRow("fractional ratio scales the original") << 150 << 1.25 << original;
    QTest::newRow("a height with no copy scales the original") << 120 << 1.0 << original;
}

void TestOrvexLogo::readsTheCopyMadeForTheScreen()
{
    QFETCH(int, height);
    QFETCH(qreal, ratio);
    QFETCH(QString, expected);
    QCOMPARE(OrvexLogo::assetFor(OrvexLogo::kAsset, height, ratio), expected);
}

void TestOrvexLogo::copiesTakeTheOriginalsPlace_data()
{
    QTest::addColumn<QString>("copy");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("scale");
    QTest::newRow("150") << kSized150 << 150 << 1;
    QTest::newRow("150 at 2x") << kSized300 << 150 << 2;
    QTest::newRow("180") << kSized180 << 180 << 1;
    QTest::newRow("180 at 2x") << kSized360 << 180 << 2;
}

// Each copy is exactly as wide, in device-independent pixels, as the widget
// draws the original at that height, so the logo stays where it was.
void TestOrvexLogo::copiesTakeTheOriginalsPlace()
{
    QFETCH(QString, copy);
    QFETCH(int, height);
    QFETCH(int, scale);
    const QSize original = QImageReader(OrvexLogo::kAsset).size();
    // The width of 10000 is only a loose bound: with KeepAspectRatio the height decides the result
    // while the scaled width stays under it.
    const QSize drawn = original.scaled(QSize(10000, height), Qt::KeepAspectRatio);
    // Doubling comes after the rounding in scaled(), so a 2x copy must be exactly twice the 1x
    // width.
    QCOMPARE(QImageReader(copy).size(), drawn * scale);
}

QTEST_MAIN(TestOrvexLogo)
#include "tst_orvex_logo.moc"

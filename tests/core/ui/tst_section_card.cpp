/*
 * Checks a SectionCard from the outside: its parts are found by object name and their boxes are
 * compared in card coordinates. The tests change title, subtitle, trailing widget, accent, padding
 * or shadow through the setters and then read back geometry, text or colours. Changes made after
 * the card is shown reach the screen through a later layout pass, so several checks poll with the
 * QTRY macros instead of comparing at once.
 */
#include "core/theme/app_theme.h"
#include "core/ui/elided_label.h"
#include "core/ui/icon_tile.h"
#include "core/ui/plain_text.h"
#include "core/ui/section_card.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>

using namespace orvex;

class TestSectionCard : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void headerShowsTitleSubtitleAndTrailing();
    void longTitleIsElidedWithItsWholeTextAsTooltip();
    void tileFollowsTheAccent_data();
    void tileFollowsTheAccent();
    void withoutIconOrHeader();
    void paddingAndShadowMoveTheContent();
    void replacingTheTrailingWidgetDeletesTheOldOne();
};

namespace {

// Searches the whole tree below the parent and gives null when name or type does not match. The
// callers use the result unchecked, so renaming a part inside the card crashes these tests rather
// than failing a comparison.
template<typename T> T *child(QWidget &parent, const char *name)
{
    return parent.findChild<T *>(QLatin1String(name));
}

// Geometry of nested widgets is relative to their own parent; mapping both corners of the
// comparison to one ancestor makes boxes comparable. The ancestor must really be above the widget,
// as mapTo() requires.
QRect geometryIn(QWidget *widget, QWidget *ancestor)
{
    return QRect(widget->mapTo(ancestor, QPoint(0, 0)), widget->size());
}

} // namespace

void TestSectionCard::initTestCase()
{
    AppTheme::installFonts();
    AppTheme::light().applyTo(*qApp);
}

void TestSectionCard::headerShowsTitleSubtitleAndTrailing()
{
    SectionCard card(QStringLiteral("Contas a Receber por Loja"), QStringLiteral("wallet"));
    // The label is there before any subtitle is set; it is merely hidden, so the pointer stays
    // usable for the checks after setSubtitle().
    auto *subtitle = child<ElidedLabel>(card, "sectionCardSubtitle");
    card.resize(640, 200);
    card.show();
    QVERIFY(QTest::qWaitForWindowExposed(&card));
    QVERIFY(!subtitle->isVisible()); // no subtitle, no empty line

    card.setSubtitle(QStringLiteral("Ordenado do maior para o menor valor"));
    auto *badge = new QLabel(QStringLiteral("301"));
    badge->setObjectName(QStringLiteral("countBadge"));
    card.setTrailing(badge);
    auto *body = new QLabel(QStringLiteral("corpo"));
    card.contentLayout()->addWidget(body);
    // The badge and the body join a card that is already on screen, so the boxes below are read
    // only after the layout has shown the badge.
    QTRY_VERIFY(badge->isVisible());

    auto *title = child<ElidedLabel>(card, "sectionCardTitle");
    auto *tile = child<IconTile>(card, "sectionCardIcon");
    QCOMPARE(title->text(), QStringLiteral("Contas a Receber por Loja"));
    QVERIFY(subtitle->isVisible());
    QCOMPARE(subtitle->text(), card.subtitle());
    const QRect tileBox = geometryIn(tile, &card);
    const QRect titleBox = geometryIn(title, &card);
    const QRect subtitleBox = geometryIn(subtitle, &card);
    const QRect badgeBox = geometryIn(badge, &card);
    const QRect bodyBox = geometryIn(body, &card);
    // No setIconTile() call here, so 42 is the default tile side.
    QCOMPARE(tileBox.size(), QSize(42, 42));
    QVERIFY(titleBox.left() > tileBox.right());
    QVERIFY(subtitleBox.top() > titleBox.bottom());
    QVERIFY(badgeBox.left() > titleBox.right());
    // 20 is the default right padding: in a 640 wide card the badge must end at 620 or before.
    QVERIFY(badgeBox.right() <= card.width() - 20);
    QVERIFY(bodyBox.top() > tileBox.bottom());
    QVERIFY(bodyBox.top() > subtitleBox.bottom());
}

void TestSectionCard::longTitleIsElidedWithItsWholeTextAsTooltip()
{
    const QString longTitle =
        QStringLiteral("Participação das filiais nas vendas do período selecionado no painel");
    SectionCard card(longTitle, QStringLiteral("storefront"));
    card.setTrailing(new QLabel(QStringLiteral("2/5")));
    card.resize(300, 160);
    card.show();
    QVERIFY(QTest::qWaitForWindowExposed(&card));
    auto *title = child<ElidedLabel>(card, "sectionCardTitle");
    QVERIFY(title->isElided());
    QCOMPARE(title->toolTip(), plainToolTip(longTitle));
    // The elided title has to stop short of the trailing widget, which keeps its place at the
    // right.
    QVERIFY(geometryIn(title, &card).right() < card.trailing()->mapTo(&card, QPoint(0, 0)).x());

    card.setTitle(QStringLiteral("Vendas"));
    QTRY_COMPARE(title->toolTip(), QString()); // a title that fits needs no tooltip
}

void TestSectionCard::tileFollowsTheAccent_data()
{
    QTest::addColumn<bool>("filled");
    QTest::addColumn<QColor>("iconColor");
    QTest::addColumn<QColor>("fill");
    // A tinted tile draws the icon in the accent over a 12% tint of it; a filled tile draws a
    // white icon on the full accent.
    QTest::newRow("tinted tile") << false << QColor::fromRgba(brand::amber)
                                 << tinted(brand::amber, 0.12);
    QTest::newRow("filled tile") << true << QColor(Qt::white) << QColor::fromRgba(brand::amber);
}

void TestSectionCard::tileFollowsTheAccent()
{
    QFETCH(bool, filled);
    QFETCH(QColor, iconColor);
    QFETCH(QColor, fill);
    SectionCard card(QStringLiteral("Visão do Item"), QStringLiteral("storefront"));
    card.setAccent(QColor::fromRgba(brand::amber));
    card.setIconTile(40, 22, filled);
    // The card is never shown, so size and colours must already be right when the setters return,
    // without a layout pass or a paint.
    auto *tile = child<IconTile>(card, "sectionCardIcon");
    QCOMPARE(tile->size(), QSize(40, 40));
    QCOMPARE(tile->iconColor(), iconColor);
    // Compared as 8-bit rgba because QColor's own equality also looks at the colour spec and finer
    // channel values.
    QCOMPARE(tile->fill().rgba(), fill.rgba());
    QCOMPARE(tile->iconName(), QStringLiteral("storefront"));
}

void TestSectionCard::withoutIconOrHeader()
{
    SectionCard card(QStringLiteral("Sem ícone"));
    auto *body = new QLabel(QStringLiteral("corpo"));
    card.contentLayout()->addWidget(body);
    card.resize(400, 160);
    card.show();
    QVERIFY(QTest::qWaitForWindowExposed(&card));
    QVERIFY(!child<IconTile>(card, "sectionCardIcon")->isVisible());
    // A hidden tile leaves no gap: the title starts at the left padding itself.
    QCOMPARE(geometryIn(child<ElidedLabel>(card, "sectionCardTitle"), &card).left(), 20);

    card.setHeaderVisible(false);
    QTRY_COMPARE(geometryIn(body, &card).top(), 20); // the body moves up to the padding
}

void TestSectionCard::paddingAndShadowMoveTheContent()
{
    SectionCard card(QStringLiteral("Indicadores"), QStringLiteral("leaderboard"));
    card.setPadding(QMargins(12, 10, 12, 10));
    card.resize(400, 160);
    card.show();
    QVERIFY(QTest::qWaitForWindowExposed(&card));
    QCOMPARE(card.boxRect(), card.rect());
    QTRY_COMPARE(geometryIn(card.header(), &card).topLeft(), QPoint(12, 10));

    card.setShadow(true);
    // boxRect() has to change at once with the shadow, while the header moves in the next layout
    // pass and is polled. Its offset of (12, 10) now counts from the box, not from the widget's
    // corner.
    const QRect box = card.boxRect();
    QVERIFY(box.left() > 0 && box.bottom() < card.height() - 1); // room for the shadow
    QTRY_COMPARE(geometryIn(card.header(), &card).topLeft(), box.topLeft() + QPoint(12, 10));
    QVERIFY(!card.grab().isNull());
}

void TestSectionCard::replacingTheTrailingWidgetDeletesTheOldOne()
{
    SectionCard card(QStringLiteral("Contas a Pagar por Loja"), QStringLiteral("payments"));
    // A QPointer turns null when its object is destroyed, which makes the deletion observable.
    QPointer<QLabel> first = new QLabel(QStringLiteral("1/3"));
    card.setTrailing(first);
    QCOMPARE(first->parentWidget(), card.header());
    card.setTrailing(new QLabel(QStringLiteral("x")));
    // No event loop runs between the two calls, so the old widget must be deleted immediately;
    // deleteLater() would fail here.
    QVERIFY(first.isNull());
    card.setTrailing(nullptr);
    QCOMPARE(card.trailing(), nullptr);
}

QTEST_MAIN(TestSectionCard)
#include "tst_section_card.moc"

/*
 * Checks the layout and the behaviour of a benchmark metric's row in its regular and compact
 * forms, and of the small label and value widget beside it. The first tests call
 * assessmentRowGeometry directly and compare rectangles, lines and elision without any widget.
 * Later ones show real widgets in a window and check that their height, texts and tooltips follow
 * that same geometry. Fonts and theme are installed once before all tests, since wrapping and
 * elision depend on the text metrics. The last test only writes pictures, and only when a target
 * directory is set.
 */
#include "core/theme/app_theme.h"
#include "core/ui/plain_text.h"
#include "features/dashboard/presentation/screens/benchmark/assessment_row.h"
#include "features/dashboard/presentation/screens/benchmark/store_benchmark_card.h"
#include "support/screenshot.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>

using namespace orvex;
using namespace orvex::detail;
using namespace Qt::StringLiterals;
using Role = AssessmentRowGeometry::Role;

namespace {

MetricAssessment ticket()
{
    return {u"Ticket medio"_s,
            u"receipt_long"_s,
            u"R$ 50,00"_s,
            u"Ruim < R$ 40,00 | OK > R$ 60,00"_s,
            BenchmarkRating::reasonable};
}

// The variants change one field of ticket(), so a difference in geometry can be traced to that
// field alone.
MetricAssessment withValue(const QString &value)
{
    MetricAssessment a = ticket();
    a.value = value;
    return a;
}

MetricAssessment withReference(const QString &reference)
{
    MetricAssessment a = ticket();
    a.reference = reference;
    return a;
}

// Long enough to need more than two lines in the value column of the regular form, which is at
// most 126 wide.
const QString kThreeLineValue = u"R$ 1.234.567.890.123,89 acima do limite do quadro"_s;
const QString kLongReference =
    u"Ruim < R$ 1.234.567,00 | OK > R$ 9.876.543,21 para lojas do segmento Atacarejo"_s;

// Uses the row's own font for the role, so expected heights follow the theme instead of a fixed
// pixel count.
int lineSpacing(Role role)
{
    return QFontMetrics(assessmentRowFont(role)).lineSpacing();
}

bool inside(const QRect &box, const QRect &rect)
{
    return box.contains(rect);
}

// The texts of a geometry joined line by line per role.
QString whole(const AssessmentRowGeometry &g, Role role)
{
    // Lines are joined without a separator, so the result equals the source text only if wrapping
    // loses nothing, not even the space at a break.
    return g.lines(role).join(QString());
}

} // namespace

class TestAssessmentRow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void regularForm_data();
    void regularForm();
    void regularValueWrapsOnTwoLinesAtMost();
    void compactForm_data();
    void compactForm();
    void rowFollowsTheCompactForm();
    void elidedTextsShowThemWholeInTheirTooltip();
    void miniFactElidesItsValue_data();
    void miniFactElidesItsValue();
    void screenshots();
};

// QTest runs this once before the other tests. The pixel widths below, such as the label being cut
// at 190, hold for these fonts.
void TestAssessmentRow::initTestCase()
{
    AppTheme::installFonts();
    AppTheme::light().applyTo(*qApp);
}

void TestAssessmentRow::regularForm_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("labelCut");
    QTest::newRow("a wide card's row") << 573 << false;
    // Of 190 pixels the side margins leave 166, and the 36 tile with its gap of 12 leaves 118 for
    // the label, another gap of 12 and the value. The value keeps its width and the label gives
    // way.
    QTest::newRow("a narrow row cuts the label, never the value") << 190 << true;
}

void TestAssessmentRow::regularForm()
{
    QFETCH(int, width);
    QFETCH(bool, labelCut);
    const AssessmentRowGeometry g = assessmentRowGeometry(ticket(), width, false);
    // The row's margins are 12 at the sides and 10 above and below; tile and texts must stay
    // inside what is left.
    const QRect content = QRect(QPoint(), g.size).adjusted(12, 10, -12, -10);

    // Reading order: label, reference, value, rating.
    QList<Role> roles;
    // Each role has a single line here, so the list needs no merging of repeated roles, unlike in
    // the compact test.
    for (const auto &text : g.texts)
        roles.append(text.role);
    QCOMPARE(roles, (QList<Role>{Role::label, Role::reference, Role::value, Role::rating}));
    QCOMPARE(g.isElided(Role::label), labelCut);
    QCOMPARE(g.lines(Role::value), QStringList{u"R$ 50,00"_s});
    QCOMPARE(g.lines(Role::rating), QStringList{u"Razoavel"_s});
    if (!labelCut) {
        QCOMPARE(whole(g, Role::label), u"Ticket medio"_s);
        QCOMPARE(whole(g, Role::reference), u"Ruim < R$ 40,00 | OK > R$ 60,00"_s);
    } else {
        QVERIFY(whole(g, Role::label).endsWith(u"…"_s));
    }

    // The tile at the left, the label over the reference next to it; value
    // over rating at the right edge, 12 clear of the texts.
    QCOMPARE(g.tile.size(), QSize(36, 36));
    QCOMPARE(g.iconSize, 20);
    QCOMPARE(g.tile.left(), 12);
    // QRect::right() and bottom() name the last pixel inside, hence the + 1 before each gap. The
    // tile covers 12 to 47, so the label starts at 47 + 1 + 12 = 60.
    QCOMPARE(g.textRect(Role::label).left(), g.tile.right() + 1 + 12);
    QCOMPARE(g.textRect(Role::reference).left(), g.textRect(Role::label).left());
    QCOMPARE(g.textRect(Role::reference).top(), g.textRect(Role::label).bottom() + 1 + 2);
    QCOMPARE(g.textRect(Role::value).right(), content.right());
    QCOMPARE(g.textRect(Role::rating).right(), content.right());
    QCOMPARE(g.textRect(Role::rating).top(), g.textRect(Role::value).bottom() + 1 + 2);
    // With right() being the last pixel of the label, the strict comparison leaves at least 12
    // free pixels.
    QVERIFY(g.textRect(Role::label).right() + 12 < g.textRect(Role::value).left());
    for (const auto &text : g.texts)
        QVERIFY2(inside(content, text.rect), qPrintable(text.text));
    QVERIFY(inside(content, g.tile));
    // The same height at any width: nothing wraps.
    QCOMPARE(g.size.height(), assessmentRowGeometry(ticket(), 360, false).size.height());
}

void TestAssessmentRow::regularValueWrapsOnTwoLinesAtMost()
{
    const AssessmentRowGeometry one = assessmentRowGeometry(ticket(), 573, false);
    const AssessmentRowGeometry two =
        assessmentRowGeometry(withValue(u"R$ 1.234.567,89 ao dia"_s), 573, false);
    const AssessmentRowGeometry three =
        assessmentRowGeometry(withValue(kThreeLineValue), 573, false);

    // At most 126 wide: a long value takes a second line and the row grows by it.
    QCOMPARE(two.lines(Role::value).size(), 2);
    // Wrapped but not elided: the second line is enough for the whole text.
    QVERIFY(!two.isElided(Role::value));
    QCOMPARE(whole(two, Role::value), u"R$ 1.234.567,89 ao dia"_s);
    QVERIFY(two.textRect(Role::value).width() <= 126);
    QCOMPARE(two.size.height(), one.size.height() + lineSpacing(Role::value));
    QCOMPARE(two.textRect(Role::rating).top(), two.textRect(Role::value).bottom() + 1 + 2);
    // The label and reference stay centred beside the taller column, the tile too.
    const int above = two.textRect(Role::label).top() - 10;
    // Free space over the label and under the reference, without the 10 pixel margins. Halving an
    // odd remainder cannot be exact, so a difference of up to 2 is accepted.
    const int below = two.size.height() - 10 - (two.textRect(Role::reference).bottom() + 1);
    QVERIFY(qAbs(above - below) <= 2);
    QVERIFY(qAbs(two.tile.center().y() - two.size.height() / 2) <= 1);

    // A third line is not drawn: the second ends with an ellipsis.
    QCOMPARE(three.lines(Role::value).size(), 2);
    QVERIFY(three.isElided(Role::value));
    QVERIFY(three.lines(Role::value).last().endsWith(u"…"_s));
    // The cut text costs no extra height compared with the one that just fits on two lines.
    QCOMPARE(three.size.height(), two.size.height());
}

void TestAssessmentRow::compactForm_data()
{
    QTest::addColumn<MetricAssessment>("assessment");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("referenceLines");
    QTest::addColumn<bool>("referenceCut");
    QTest::newRow("a short reference on one line") << ticket() << 300 << 1 << false;
    QTest::newRow("a longer one wraps")
        << withReference(u"Ruim < R$ 1.234.567,00 | OK > R$ 9.876.543,21"_s) << 220 << 2 << false;
    // The added segment text no longer fits on two lines at 220, so the second line is elided
    // instead of a third being added.
    QTest::newRow("two lines at most") << withReference(kLongReference) << 220 << 2 << true;
}

void TestAssessmentRow::compactForm()
{
    QFETCH(MetricAssessment, assessment);
    QFETCH(int, width);
    QFETCH(int, referenceLines);
    QFETCH(bool, referenceCut);
    const AssessmentRowGeometry g = assessmentRowGeometry(assessment, width, true);
    const QRect content = QRect(QPoint(), g.size).adjusted(12, 10, -12, -10);

    QList<Role> roles;
    // A wrapped role has one text per line, so neighbours of the same role are merged before the
    // order is compared.
    for (const auto &text : g.texts)
        if (roles.isEmpty() || roles.last() != text.role)
            roles.append(text.role);
    QCOMPARE(roles, (QList<Role>{Role::label, Role::reference, Role::value, Role::rating}));

    // Tile, label and rating on the first line, centred on it.
    QCOMPARE(g.tile.size(), QSize(30, 30));
    QCOMPARE(g.iconSize, 18);
    const QRect label = g.textRect(Role::label);
    const QRect rating = g.textRect(Role::rating);
    QCOMPARE(label.left(), g.tile.right() + 1 + 10);
    QCOMPARE(rating.right(), content.right());
    QVERIFY(label.right() + 10 <= rating.left());
    QVERIFY(qAbs(label.center().y() - g.tile.center().y()) <= 1);
    QVERIFY(qAbs(rating.center().y() - g.tile.center().y()) <= 1);

    // The reference under it across the row, then the value at the right.
    const QRect reference = g.textRect(Role::reference);
    // Everything below the first line is stacked from the tile's bottom: 6 to the reference, its
    // one or two lines, 6 to the value, then the margin of 10. The row's height therefore grows
    // with the reference.
    QCOMPARE(reference.top(), g.tile.bottom() + 1 + 6);
    QCOMPARE(reference.left(), content.left());
    QCOMPARE(g.lines(Role::reference).size(), referenceLines);
    QCOMPARE(g.isElided(Role::reference), referenceCut);
    if (!referenceCut)
        QCOMPARE(whole(g, Role::reference), assessment.reference);
    const QRect value = g.textRect(Role::value);
    QCOMPARE(value.top(), reference.bottom() + 1 + 6);
    QCOMPARE(value.right(), content.right());
    QCOMPARE(g.lines(Role::value), QStringList{assessment.value});
    // The value ends the row, so this pins the total height to the last text plus the bottom
    // margin.
    QCOMPARE(g.size.height(), value.bottom() + 1 + 10);
    for (const auto &text : g.texts)
        QVERIFY2(inside(content, text.rect), qPrintable(text.text));
}

void TestAssessmentRow::rowFollowsTheCompactForm()
{
    const MetricAssessment a = withReference(u"Ruim < R$ 1.234.567,00 | OK > R$ 9.876.543,21"_s);
    // The window stands on the stack and owns the layout and the row, which go with it at the end
    // of the test.
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    auto *row = new AssessmentRow(a, &window);
    column->addWidget(row);
    // The stretch takes the spare height; without it the layout could pull the row taller than its
    // geometry.
    column->addStretch(1);
    window.resize(560, 400);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // What a user reads, in order; the row is as high as its geometry says.
    QCOMPARE(row->texts(),
             (QStringList{u"Ticket medio"_s, a.reference, u"R$ 50,00"_s, u"Razoavel"_s}));
    QCOMPARE(row->accessibleName(), u"Ticket medio: R$ 50,00, Razoavel"_s);
    // The regular form does not wrap its reference, so its height does not depend on the width and
    // the layout need not ask for one.
    QVERIFY(!row->hasHeightForWidth());
    // Layouts are applied through the event loop, so the height is polled until it settles. The
    // row's own width is used because the layout's margins make it narrower than the window.
    QTRY_COMPARE(row->height(), assessmentRowGeometry(a, row->width(), false).size.height());

    // Compact and narrow, the reference wraps and the row grows with it.
    row->setCompact(true);
    QVERIFY(row->hasHeightForWidth());
    window.resize(240, 400);
    QTRY_COMPARE(row->height(), assessmentRowGeometry(a, row->width(), true).size.height());
    QCOMPARE(row->rowGeometry().lines(Role::reference).size(), 2);
    QCOMPARE(row->texts().constFirst(), u"Ticket medio"_s);
    QCOMPARE(row->texts().constLast(), u"Razoavel"_s);
    // Asks for a width the row does not have at the moment; the answer must come from that width
    // and not from the current geometry.
    QCOMPARE(row->heightForWidth(400), assessmentRowGeometry(a, 400, true).size.height());
}

void TestAssessmentRow::elidedTextsShowThemWholeInTheirTooltip()
{
    MetricAssessment a = withReference(kLongReference);
    // In a window of 300 both the label and the reference are too long, while the value still
    // fits, so one row covers both tooltip cases.
    a.label = u"Area por funcionario da loja principal"_s;
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    auto *row = new AssessmentRow(a, &window);
    column->addWidget(row);
    column->addStretch(1);
    window.resize(300, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const AssessmentRowGeometry &g = row->rowGeometry();
    QVERIFY(g.isElided(Role::label));
    QVERIFY(g.isElided(Role::reference));
    QVERIFY(!g.isElided(Role::value));

    // The tooltip shown for a point, or none when the row lets the event pass.
    auto tooltipAt = [&](const QPoint &at) {
        // QHelpEvent carries the position twice, relative to the row and on the screen. The row
        // finds the text under the first.
        QHelpEvent help(QEvent::ToolTip, at, row->mapToGlobal(at));
        QApplication::sendEvent(row, &help);
        // QToolTip::text() may still hold the tip of an earlier call, so it counts only if this
        // event was accepted.
        return help.isAccepted() ? QToolTip::text() : QString();
    };
    QCOMPARE(tooltipAt(g.textRect(Role::label).center()), plainToolTip(a.label));
    QCOMPARE(tooltipAt(g.textRect(Role::reference).center()), plainToolTip(a.reference));
    QCOMPARE(tooltipAt(g.textRect(Role::value).center()), QString()); // shown whole
    QCOMPARE(tooltipAt(g.tile.center()), QString());
    // Closes the last tip so that it does not stay up for the next test.
    QToolTip::hideText();
}

void TestAssessmentRow::miniFactElidesItsValue_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("cut");
    QTest::newRow("128 wide: whole") << 128 << false;
    QTest::newRow("60 wide: cut, whole in the tooltip") << 60 << true;
}

void TestAssessmentRow::miniFactElidesItsValue()
{
    QFETCH(int, width);
    QFETCH(bool, cut);
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    auto *fact = new MiniFact(u"Vendas"_s, u"R$ 1.500.000,00"_s, &window);
    // The fixed width keeps the layout from widening the widget, so the value has to fit or be
    // cut.
    fact->setFixedWidth(width);
    column->addWidget(fact);
    column->addStretch(1);
    window.resize(300, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(fact->label(), u"Vendas"_s);
    QCOMPARE(fact->value(), u"R$ 1.500.000,00"_s);
    // value() keeps the full text whatever is drawn; only shownValue() changes with the width.
    QCOMPARE(fact->shownValue() != fact->value(), cut);
    QCOMPARE(fact->shownValue().endsWith(u"…"_s), cut);
    // Label over value, both whole in height.
    QCOMPARE(fact->height(), fact->sizeHint().height());
    // At least 18 pixels for the space above, between and below, plus one line in each of the two
    // fonts.
    QVERIFY(fact->height() >= 8 + 2 + 8 + QFontMetrics(AppTheme::font(typeSize::small)).height() +
                                  QFontMetrics(AppTheme::font(typeSize::body)).height());

    // 12 above the bottom edge is past the 8 of padding and so within the value's line.
    const QPoint onValue(width / 2, fact->height() - 12);
    QHelpEvent help(QEvent::ToolTip, onValue, fact->mapToGlobal(onValue));
    QApplication::sendEvent(fact, &help);
    // A value shown whole must leave the event unaccepted, because a tooltip would only repeat it.
    QCOMPARE(help.isAccepted() ? QToolTip::text() : QString(),
             cut ? plainToolTip(u"R$ 1.500.000,00"_s) : QString());
    QToolTip::hideText();
}

void TestAssessmentRow::screenshots()
{
    // An empty variable counts as unset, so ordinary runs skip the pictures.
    if (qEnvironmentVariableIsEmpty("ORVEX_SCREENSHOT_DIR"))
        QSKIP("ORVEX_SCREENSHOT_DIR is not set");
    const QList<MetricAssessment> rows = {ticket(),
                                          {u"Cupons por m2"_s,
                                           u"grid_view"_s,
                                           u"Configurar area"_s,
                                           u"Ruim < 0,50 | OK > 1,10"_s,
                                           BenchmarkRating::pending},
                                          {u"Area por funcionario"_s,
                                           u"groups"_s,
                                           u"12,5 m2"_s,
                                           kLongReference,
                                           BenchmarkRating::bad},
                                          withValue(kThreeLineValue)};
    for (int width : {480, 340}) {
        QWidget window;
        window.setObjectName(u"window"_s);
        // The selector names the window, so the white background is not passed on to the rows
        // inside it.
        window.setStyleSheet(u"QWidget#window { background: white; }"_s);
        auto *column = new QVBoxLayout(&window);
        column->setSpacing(10);
        for (const MetricAssessment &a : rows) {
            auto *row = new AssessmentRow(a, &window);
            // Takes the form from the card's own threshold, so the pictures show what the card
            // would use at that width.
            row->setCompact(width < StoreBenchmarkCard::kCompactBelow);
            column->addWidget(row);
        }
        column->addStretch(1);
        window.resize(width, 520);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        test::saveScreenshot(&window, u"benchmark-assessment-rows-%1"_s.arg(width));
    }
}

// Widgets and font metrics need a QApplication, which this macro creates before any test runs.
QTEST_MAIN(TestAssessmentRow)
#include "tst_assessment_row.moc"

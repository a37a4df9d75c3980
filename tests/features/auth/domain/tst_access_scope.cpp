/*
 * Checks the rules a UserSession follows for company groups: when one still has to be chosen, what
 * changes once one becomes operational, and which label stands for it. It also checks that
 * printing a session leaves its tokens out. Sessions are built by hand in each test, with no
 * server or store behind them. For the table-driven tests, Qt Test calls the function ending in
 * _data first and then runs the test once per row.
 */
#include "features/auth/domain/access_scope.h"

#include <QTest>

using namespace orvex;

class TestAccessScope : public QObject
{
    Q_OBJECT
private slots:
    void selectionNeeds_data();
    void selectionNeeds();
    void withOperationalCompanyGroup();
    void companyGroupLabel_data();
    void companyGroupLabel();
    void debugPrintHidesTokens();
};

// A choice is asked for only when two or more groups are offered and no usable id is set; with one
// group or none there is nothing to ask.
void TestAccessScope::selectionNeeds_data()
{
    QTest::addColumn<QString>("companyGroupId");
    QTest::addColumn<int>("groups");
    QTest::addColumn<bool>("hasSelected");
    QTest::addColumn<bool>("needsSelection");

    QTest::newRow("one group, none chosen") << "" << 1 << false << false;
    QTest::newRow("two groups, none chosen") << "" << 2 << false << true;
    QTest::newRow("blank id counts as none") << "   " << 3 << false << true;
    // With three groups the test makes the ids "0", "1" and "2", so "12" is not among them: an id
    // counts as chosen because it is not blank, not because it is found in the list.
    QTest::newRow("chosen among many") << "12" << 3 << true << false;
    QTest::newRow("no groups") << "" << 0 << false << false;
}

void TestAccessScope::selectionNeeds()
{
    QFETCH(QString, companyGroupId);
    QFETCH(int, groups);
    QFETCH(bool, hasSelected);
    QFETCH(bool, needsSelection);
    UserSession session;
    session.accessToken = QStringLiteral("a");
    session.companyGroupId = companyGroupId;
    for (int i = 0; i < groups; ++i)
        session.companyGroups.append({QString::number(i), QStringLiteral("G"), {}, {}});
    QCOMPARE(session.hasSelectedCompanyGroup(), hasSelected);
    QCOMPARE(session.needsCompanyGroupSelection(), needsSelection);
}

// The call returns a new session: tenant id, group id and stores come from the group, the address
// from the argument, and the rest is carried over.
void TestAccessScope::withOperationalCompanyGroup()
{
    UserSession session;
    session.accessToken = QStringLiteral("access");
    session.refreshToken = QStringLiteral("refresh");
    session.userId = QStringLiteral("u1");
    session.userName = QStringLiteral("Ana");
    session.email = QStringLiteral("ana@loja.example");
    session.tenantName = QStringLiteral("Rede");
    session.permissions = {QStringLiteral("dashboard.view")};
    const CompanyGroupAccess group{QStringLiteral("42"),
                                   QStringLiteral("Grupo Sul"),
                                   QStringLiteral("tenant-9"),
                                   {{QStringLiteral("1"),
                                     QStringLiteral("Loja Centro"),
                                     QStringLiteral("001"),
                                     QStringLiteral("12.345.678/0001-95")}}};
    // Two groups and no id would call for a choice, so the later check that none is needed shows
    // that the new id settled it.
    session.companyGroups = {group, {QStringLiteral("43"), {}, {}, {}}};

    const UserSession kept =
        session.withOperationalCompanyGroup(group, QStringLiteral("https://bi.example"));
    QCOMPARE(kept.tenantId, QStringLiteral("tenant-9"));
    QCOMPARE(kept.companyGroupId, QStringLiteral("42"));
    QCOMPARE(kept.stores, group.stores);
    QCOMPARE(kept.permissions, session.permissions);
    QCOMPARE(kept.operationalApiBaseUrl, QStringLiteral("https://bi.example"));
    QCOMPARE(kept.tenantName, QStringLiteral("Rede")); // the group's name is not copied
    QCOMPARE(kept.companyGroups, session.companyGroups);
    QCOMPARE(kept.refreshToken, session.refreshToken);
    QVERIFY(!kept.needsCompanyGroupSelection());
    QVERIFY(session.companyGroupId.isEmpty()); // the original is unchanged

    // An empty list is not the same as leaving the argument out: left out, the permissions are
    // kept; given empty, they are all taken away.
    const UserSession emptied =
        session.withOperationalCompanyGroup(group, QStringLiteral("x"), QStringList());
    QVERIFY(emptied.permissions.isEmpty());
}

void TestAccessScope::companyGroupLabel_data()
{
    QTest::addColumn<QString>("companyGroupId");
    QTest::addColumn<QString>("label");
    QTest::newRow("chosen group's name, trimmed") << "2"
                                                  << "Mercado Souza";
    QTest::newRow("a group without a name: its id") << "3"
                                                    << "3";
    // The id is trimmed even when no group matches it.
    QTest::newRow("not among those offered: its id") << " 9 "
                                                     << "9";
    QTest::newRow("none chosen") << ""
                                 << "";
}

void TestAccessScope::companyGroupLabel()
{
    QFETCH(QString, companyGroupId);
    QFETCH(QString, label);
    UserSession session;
    session.companyGroupId = companyGroupId;
    // Group 2 has spaces around its name, which the label drops; the name of group 3 is only
    // spaces, so it counts as missing and the label falls back to "3".
    session.companyGroups = {{QStringLiteral("1"), QStringLiteral("Rede Bom Preco"), {}, {}},
                             {QStringLiteral("2"), QStringLiteral(" Mercado Souza "), {}, {}},
                             {QStringLiteral("3"), QStringLiteral("  "), {}, {}}};
    QCOMPARE(session.companyGroupLabel(), label);
}

void TestAccessScope::debugPrintHidesTokens()
{
    UserSession session;
    // Both tokens contain the word "secret", so one search covers them both.
    session.accessToken = QStringLiteral("secret-access-token");
    session.refreshToken = QStringLiteral("secret-refresh-token");
    QString printed;
    // The temporary QDebug ends with this statement, so the text is complete when the next line
    // reads it.
    QDebug(&printed) << session;
    QVERIFY(!printed.contains(QLatin1String("secret")));
}

// No widgets are used, so a core application without a display is enough.
QTEST_GUILESS_MAIN(TestAccessScope)
#include "tst_access_scope.moc"

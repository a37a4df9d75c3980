#include "core/network/api_failure.h"

#include <QTest>

#include <stdexcept>

using namespace orvex;

Q_DECLARE_METATYPE(std::exception_ptr)

namespace {

const QString kFallback = QStringLiteral("Nao foi possivel salvar.");

} // namespace

class TestApiFailure : public QObject
{
    Q_OBJECT
private slots:
    void failureText_data();
    void failureText();
    void missingAction();
    void presentAction();
};

void TestApiFailure::failureText_data()
{
    QTest::addColumn<std::exception_ptr>("failure");
    QTest::addColumn<QString>("text");
    // The status the failure keeps, -1 when it is no ApiException or has none.
    QTest::addColumn<int>("status");

    const QString refused = QStringLiteral("A API recusou a requisicao.");
    QTest::newRow("ApiException without a status: its message")
        << std::make_exception_ptr(ApiException(QStringLiteral("Tempo de resposta esgotado.")))
        << QStringLiteral("Tempo de resposta esgotado.") << -1;
    QTest::newRow("ApiException with a status: the message, not the text form")
        << std::make_exception_ptr(ApiException(refused, 500)) << refused << 500;
    QTest::newRow("ApiException 401: the message, the status kept")
        << std::make_exception_ptr(ApiException(QStringLiteral("Token expirado."), 401))
        << QStringLiteral("Token expirado.") << 401;
    QTest::newRow("ApiException with a blank message: the fallback")
        << std::make_exception_ptr(ApiException(QStringLiteral("  "), 400)) << kFallback << 400;
    QTest::newRow("QException (TLS): the fallback")
        << std::make_exception_ptr(
               TransportSecurityException(QStringLiteral("certificado recusado")))
        << kFallback << -1;
    QTest::newRow("plain QException: the fallback")
        << std::make_exception_ptr(QException()) << kFallback << -1;
    QTest::newRow("std::exception: the fallback, not its what()")
        << std::make_exception_ptr(std::runtime_error("socket")) << kFallback << -1;
    QTest::newRow("unknown (not an exception class): the fallback")
        << std::make_exception_ptr(42) << kFallback << -1;
    QTest::newRow("missing action: the fallback")
        << std::make_exception_ptr(MissingActionException()) << kFallback << -1;
    QTest::newRow("no failure at all: the fallback") << std::exception_ptr() << kFallback << -1;
}

void TestApiFailure::failureText()
{
    QFETCH(std::exception_ptr, failure);
    QFETCH(QString, text);
    QFETCH(int, status);

    QCOMPARE(orvex::failureText(failure, kFallback), text);
    const std::optional<ApiException> api = apiExceptionOf(failure);
    QCOMPARE(api && api->statusCode() ? *api->statusCode() : -1, status);

    if (!failure)
        return;
    // The same through a future, as screens read it.
    QFuture<QString> shown = QtFuture::makeExceptionalFuture<QString>(failure).onFailed(
        withFailureText(kFallback, [](const QString &message) { return message; }));
    QCOMPARE(shown.result(), text);
    QFuture<int> seen = QtFuture::makeExceptionalFuture<int>(failure).onFailed(
        onAnyFailure([](const std::exception_ptr &caught) {
            const std::optional<ApiException> caughtApi = apiExceptionOf(caught);
            return caughtApi && caughtApi->statusCode() ? *caughtApi->statusCode() : -1;
        }));
    QCOMPARE(seen.result(), status);
}

void TestApiFailure::missingAction()
{
    const std::function<QFuture<void>(const QString &, int)> none;
    QFuture<void> request = callOrFail(none, QStringLiteral("loja"), 3);
    QVERIFY(request.isFinished());
    QVERIFY_THROWS_EXCEPTION(MissingActionException, request.waitForFinished());

    QString shown;
    callOrFail(none, QStringLiteral("loja"), 3)
        .onFailed(withFailureText(kFallback, [&shown](const QString &text) { shown = text; }))
        .waitForFinished();
    QCOMPARE(shown, kFallback);
}

void TestApiFailure::presentAction()
{
    QStringList calls;
    const std::function<QFuture<int>(const QString &, int)> action = [&calls](const QString &store,
                                                                              int month) {
        calls.append(QStringLiteral("%1/%2").arg(store).arg(month));
        return QtFuture::makeReadyFuture(month * 2);
    };
    QCOMPARE(callOrFail(action, QStringLiteral("loja"), 3).result(), 6);
    QCOMPARE(calls, QStringList{QStringLiteral("loja/3")});

    // A failure of the action itself is passed on as it is.
    const std::function<QFuture<int>()> failing = [] {
        return QtFuture::makeExceptionalFuture<int>(ApiException(QStringLiteral("Recusado."), 403));
    };
    QCOMPARE(callOrFail(failing)
                 .onFailed(withFailureText(kFallback,
                                           [](const QString &text) {
                                               return text == QStringLiteral("Recusado.") ? 1 : 0;
                                           }))
                 .result(),
             1);
}

QTEST_GUILESS_MAIN(TestApiFailure)
#include "tst_api_failure.moc"

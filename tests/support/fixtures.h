#pragma once

#include "core/json/json_reader.h"
#include "features/dashboard/domain/dashboard_data.h"
#include "features/dashboard/domain/dashboard_store.h"

#include <boost/json/parse.hpp>

#include <QByteArray>
#include <QFile>
#include <QString>

#include <string_view>

// The JSON fixtures of tests/data, read as text, as a JSON object, or as the
// summary the client makes of them.
namespace orvex::test {

inline QByteArray fixtureText(const QString &name)
{
    QFile file(QStringLiteral(ORVEX_TEST_DATA_DIR "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return file.readAll();
}

inline json::Object parseObject(const QByteArray &text)
{
    return boost::json::parse(std::string_view(text.constData(), size_t(text.size()))).as_object();
}

inline json::Object fixtureObject(const QString &name)
{
    return parseObject(fixtureText(name));
}

inline DashboardData dashboardFixture(const QString &name)
{
    return DashboardData::fromJson(fixtureObject(name));
}

// A store of the directory as tests need it: id, code, trade name and,
// where a lookup by document matters, its CNPJ.
inline DashboardStore makeStore(const QString &id,
                                const QString &code,
                                const QString &tradeName,
                                const QString &document = {})
{
    DashboardStore store;
    store.id = id;
    store.code = code;
    store.tradeName = tradeName;
    store.document = document;
    return store;
}

} // namespace orvex::test

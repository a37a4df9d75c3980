#pragma once

#include "core/json/json_lookup.h"
#include "core/json/json_stream.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <atomic>

namespace orvex::test {

// A record of a test answer {"rows":[...]} whose list may be read while the
// answer is parsed. Counts how many rows were read, on any thread.
struct Row
{
    qint64 id = 0;
    QString name;

    static inline std::atomic<int> reads{0};

    static Row fromJson(const json::Object &object)
    {
        ++reads;
        Row row;
        if (const json::Value *id = object.if_contains("id"); id && id->is_int64())
            row.id = id->get_int64();
        if (const json::Value *name = object.if_contains("name"); name && name->is_string())
            row.name =
                QString::fromUtf8(name->get_string().data(), qsizetype(name->get_string().size()));
        return row;
    }
    bool operator==(const Row &) const = default;
};

inline const json::StreamPlan &rowPlan()
{
    static const json::StreamPlan plan =
        json::StreamPlan().records<Row>({json::PathStep::key({"rows"})});
    return plan;
}

// The rows of an answer: those read while it was parsed, else those of the tree.
inline QList<Row> readRows(const json::Object &object)
{
    const json::Value *rows = object.if_contains("rows");
    if (const QList<Row> *streamed = json::StreamedLists::recordsFor<Row>(rows))
        return *streamed;
    QList<Row> list;
    for (const json::Object *entry : json::objectsOf(rows))
        list.append(Row::fromJson(*entry));
    return list;
}

// Names with two- and three-byte characters, so that pieces cut through them.
inline QString rowName(int index)
{
    return QStringLiteral("Pão de açúcar ✓ %1").arg(index);
}

inline QList<Row> rowsList(int count)
{
    QList<Row> rows;
    for (int i = 0; i < count; ++i)
        rows.append({i, rowName(i)});
    return rows;
}

// {"rows":[...count rows...` + `tail`; the tail "]}" completes it.
inline QByteArray rowsBody(int count, const QByteArray &tail = "]}")
{
    QByteArray body = "{\"rows\":[";
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            body += ',';
        body += "{\"id\":" + QByteArray::number(i) + ",\"name\":\"" + rowName(i).toUtf8() + "\"}";
    }
    return body + tail;
}

} // namespace orvex::test

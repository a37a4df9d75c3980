/*
 * Holds profitability figures at three nested levels: the period's totals own a list of sections,
 * and each section owns its products. Each level is a plain value built by its own static
 * fromJson, and can be compared and printed for debugging. Totals are stored fields at every
 * level, so editing a nested list does not update the figures above it.
 */
#pragma once

#include "orvex/orvex_app_export.h"

#include "core/json/json_lookup.h"

#include <QDebug>
#include <QList>
#include <QString>

// Gross profitability of the period (financeiro "rentabilidade"), read with
// the finance family. Margins are percentages (12.5 means 12,5 %).
namespace orvex {

struct ORVEX_APP_EXPORT RentabilidadeProdutoData
{
    QString nome = QStringLiteral("Produto");
    double quantidade = 0;
    double vendaTotal = 0;
    double lucroBruto = 0;
    double margemBruta = 0;

    static RentabilidadeProdutoData fromJson(const json::Object &object);
    bool operator==(const RentabilidadeProdutoData &) const = default;
};

// One store section (department).
struct ORVEX_APP_EXPORT RentabilidadeSecaoData
{
    QString nome = QStringLiteral("Secao");
    double vendaTotal = 0;
    double ultimoCusto = 0;
    double lucroBruto = 0;
    double margemBruta = 0;
    QList<RentabilidadeProdutoData> produtos;

    static RentabilidadeSecaoData fromJson(const json::Object &object);
    bool hasData() const;
    // Compares the products too, in order, and doubles exactly, so a tiny rounding difference
    // makes two sections unequal.
    bool operator==(const RentabilidadeSecaoData &) const = default;
};

struct ORVEX_APP_EXPORT RentabilidadeData
{
    double vendaTotal = 0;
    double ultimoCusto = 0;
    double lucroBruto = 0;
    double margemBruta = 0;
    QList<RentabilidadeSecaoData> secoes;

    static RentabilidadeData fromJson(const json::Object &object);
    bool hasData() const;
    bool operator==(const RentabilidadeData &) const = default;
};

ORVEX_APP_EXPORT QDebug operator<<(QDebug debug, const RentabilidadeProdutoData &produto);
ORVEX_APP_EXPORT QDebug operator<<(QDebug debug, const RentabilidadeSecaoData &secao);
ORVEX_APP_EXPORT QDebug operator<<(QDebug debug, const RentabilidadeData &data);

} // namespace orvex

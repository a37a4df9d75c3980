#pragma once

#include "orvex/orvex_app_export.h"

#include "features/dashboard/domain/store_goal_ranking.h"
#include "features/dashboard/presentation/screens/resumo/resumo_cards.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class QPushButton;

namespace orvex {

class HorizontalBar;

// What a row of the goal ranking says: the share of the goal reached, the
// month against the goal ("R$ 8.000,00 de R$ 10.000,00") and the pace the goal
// now needs ("Ritmo necessário: R$ 500,00 por dia") or "Meta atingida"; a
// store without a goal has no share, its month alone ("R$ 900,00 no mês")
// and "Sem meta definida".
struct ORVEX_APP_EXPORT ResumoGoalRankingTexts
{
    QString share;
    QString amounts;
    QString pace;

    bool operator==(const ResumoGoalRankingTexts &) const = default;
};

ORVEX_APP_EXPORT ResumoGoalRankingTexts resumoGoalRankingTexts(const StoreGoalStanding &standing);

// One store of "Metas por filial": its place, label and share, a bar of the
// share in the shared horizontal bar (amber while behind the goal's pace,
// green otherwise), the amounts and the pace; without a goal, "Definir meta"
// opens the goals dialog.
class ORVEX_APP_EXPORT ResumoGoalRankingRow : public QWidget
{
    Q_OBJECT
public:
    ResumoGoalRankingRow(int position,
                         const StoreGoalStanding &standing,
                         const std::function<void()> &editGoals,
                         QWidget *parent = nullptr);

    const StoreGoalStanding &standing() const { return m_standing; }
    HorizontalBar *bar() const { return m_bar; }
    QPushButton *setGoalButton() const { return m_setGoal; }

private:
    StoreGoalStanding m_standing;
    HorizontalBar *m_bar = nullptr;
    QPushButton *m_setGoal = nullptr;
};

// "Metas por filial": every selected store's month against its goal, the
// furthest behind first.
class ORVEX_APP_EXPORT ResumoGoalRankingCard : public ResumoCard
{
    Q_OBJECT
public:
    ResumoGoalRankingCard(const QList<StoreGoalStanding> &ranking,
                          const std::function<void()> &editGoals,
                          QWidget *parent = nullptr);

    QList<ResumoGoalRankingRow *> rows() const { return m_rows; }

private:
    QList<ResumoGoalRankingRow *> m_rows;
};

} // namespace orvex

/*
 * Builds the card that ranks stores by their monthly goal, one row per standing with dividers
 * between them. Each row first gets its wording from resumoGoalRankingTexts(), then lays out a
 * head line, a progress bar when there is a goal, and the amounts and pace below. A store without
 * a goal gets a button in place of the share, which runs the callback handed down from the card.
 * The rows follow the order of the list received; nothing is sorted here.
 */
#include "features/dashboard/presentation/screens/resumo/resumo_goal_ranking.h"

#include "core/theme/app_theme.h"
#include "core/theme/text_style.h"
#include "core/ui/elided_label.h"
#include "core/ui/flow_layout.h"
#include "core/ui/horizontal_bar.h"
#include "core/ui/material_icon.h"
#include "features/dashboard/presentation/dashboard_info_button.h"
#include "features/dashboard/presentation/screens/resumo/resumo_formatters.h"
#include "features/dashboard/presentation/store_drill_down.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvex {

namespace {

QColor muted()
{
    return QColor::fromRgba(brand::slate);
}

// Shared by the percent text and the bar, so both show the same state of a row.
QColor toneOf(const StoreGoalStanding &standing)
{
    return QColor::fromRgba(standing.behindPace() ? brand::amber : brand::green);
}

} // namespace

ResumoGoalRankingTexts resumoGoalRankingTexts(const StoreGoalStanding &standing)
{
    // The share stays empty here, and the row relies on that to offer the goal button instead of a
    // percent.
    if (!standing.goal)
        return {{},
                resumoCurrency(standing.monthToDate) + QStringLiteral(" no mês"),
                QStringLiteral("Sem meta definida")};
    ResumoGoalRankingTexts texts;
    texts.share = resumoPercent(standing.shareReached.value_or(0.0));
    texts.amounts = resumoCurrency(standing.monthToDate) + QStringLiteral(" de ") +
                    resumoCurrency(*standing.goal);
    // A reached goal replaces the daily pace. Otherwise the pace may come back empty, and the row
    // then leaves that line out.
    texts.pace = standing.goalReached() ? QStringLiteral("Meta atingida")
                                        : resumoRequiredPaceText(standing.pacing);
    return texts;
}

ResumoGoalRankingRow::ResumoGoalRankingRow(int position,
                                           const StoreGoalStanding &standing,
                                           const std::function<void()> &editGoals,
                                           QWidget *parent)
    : QWidget(parent)
    , m_standing(standing)
{
    setObjectName(QStringLiteral("resumoGoalRankingRow"));
    const ResumoGoalRankingTexts texts = resumoGoalRankingTexts(standing);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 10, 0, 10);
    column->setSpacing(6);

    auto *head = new QHBoxLayout;
    head->setSpacing(10);
    auto *place = new QLabel(QString::number(position), this);
    place->setObjectName(QStringLiteral("resumoGoalRankingPlace"));
    place->setFixedWidth(22);
    place->setStyleSheet(textStyle(typeSize::small, 700, muted()));
    auto *name = new ElidedLabel(standing.label, this);
    name->setObjectName(QStringLiteral("resumoGoalRankingStore"));
    name->setStyleSheet(textStyle(typeSize::body, 700));
    head->addWidget(place);
    head->addWidget(name, 1);
    // Equivalent to having a goal, since resumoPercent() never returns an empty text: a share of
    // zero still reads "0,0%".
    if (!texts.share.isEmpty()) {
        auto *share = new QLabel(texts.share, this);
        share->setObjectName(QStringLiteral("resumoGoalRankingShare"));
        share->setStyleSheet(textStyle(typeSize::body, 700, toneOf(standing).darker(115)));
        head->addWidget(share);
    } else {
        m_setGoal = new QPushButton(QStringLiteral("Definir meta"), this);
        m_setGoal->setObjectName(QStringLiteral("resumoGoalRankingSetGoal"));
        m_setGoal->setFlat(true);
        m_setGoal->setIcon(icon(QStringLiteral("flag"), QColor::fromRgba(brand::teal)));
        m_setGoal->setCursor(Qt::PointingHandCursor);
        m_setGoal->setAccessibleName(QStringLiteral("Definir meta de ") + standing.label);
        // The callback is captured by value because the reference parameter may be gone by the
        // time of a click. An empty function makes the click do nothing, and using the row as
        // context ends the connection when the row is destroyed.
        connect(m_setGoal, &QPushButton::clicked, this, [editGoals] {
            if (editGoals)
                editGoals();
        });
        head->addWidget(m_setGoal);
    }
    column->addLayout(head);

    auto *body = new QVBoxLayout;
    // The left margin of 32 is the 22 of the position label plus the 10 of head spacing, so the
    // bar and the lines start under the store name. Change the three together.
    body->setContentsMargins(32, 0, 0, 0);
    body->setSpacing(6);
    if (standing.goal) {
        m_bar = new HorizontalBar(toneOf(standing), 8, this);
        m_bar->setObjectName(QStringLiteral("resumoGoalRankingBar"));
        m_bar->setValue(standing.monthToDate, *standing.goal);
        m_bar->setFixedHeight(8);
        body->addWidget(m_bar);
    }
    // The amounts and the pace side by side, or one under the other when
    // the row is too narrow for both.
    auto *lines = new QWidget(this);
    auto *flow = new FlowLayout(lines, 16);
    flow->setRowSpacing(2);
    flow->setContentsMargins(0, 0, 0, 0);
    // Skips empty texts so that no blank label takes up room in the flow. It captures locals by
    // reference and must therefore be used only within this constructor.
    const auto addLine = [&](const QString &text, const QString &objectName, const QString &style) {
        if (text.isEmpty())
            return;
        auto *label = new QLabel(text, lines);
        label->setObjectName(objectName);
        label->setTextFormat(Qt::PlainText);
        label->setStyleSheet(style);
        flow->addWidget(label);
    };
    addLine(texts.amounts,
            QStringLiteral("resumoGoalRankingAmounts"),
            textStyle(typeSize::small, 400, muted()));
    addLine(texts.pace,
            QStringLiteral("resumoGoalRankingPace"),
            standing.goalReached()
                ? textStyle(typeSize::small, 600, QColor::fromRgba(brand::green).darker(115))
                : textStyle(typeSize::small, 400, muted()));
    body->addWidget(lines);
    column->addLayout(body);
}

ResumoGoalRankingCard::ResumoGoalRankingCard(const QList<StoreGoalStanding> &ranking,
                                             const std::function<void()> &editGoals,
                                             QWidget *parent)
    : ResumoCard(QStringLiteral("Metas por filial"), QStringLiteral("leaderboard"), parent)
{
    setObjectName(QStringLiteral("resumoGoalRankingCard"));
    addTrailing(new DashboardInfoButton(
        QStringLiteral("Metas por filial"),
        QStringLiteral("Mostra o acumulado do mês de cada filial contra a sua meta mensal, da mais "
                       "atrasada para a mais adiantada, e quanto cada uma precisa vender por dia "
                       "até o fim do mês para atingir a meta.")));
    // Rows bring their own vertical margins of 10, so with no extra spacing each divider sits 10
    // away from the content on both sides.
    bodyLayout()->setSpacing(0);
    int position = 0;
    for (const StoreGoalStanding &standing : ranking) {
        // At this point the counter still holds the number of rows already added, so the first row
        // gets no divider above it and the last none below.
        if (position > 0) {
            auto *divider = new QWidget(this);
            divider->setFixedHeight(1);
            divider->setStyleSheet(themed(QStringLiteral("background: {border};")));
            bodyLayout()->addWidget(divider);
        }
        // The increment comes before use, so places are shown from 1. The card is the row's parent
        // and deletes it; the list kept in m_rows only points to the rows.
        auto *row = new ResumoGoalRankingRow(++position, standing, editGoals, this);
        attachStoreDrillDown(row, standing.storeId);
        bodyLayout()->addWidget(row);
        m_rows.append(row);
    }
}

} // namespace orvex

/*
 * Lets the user pick a state and segment and edit the twelve thresholds of the matching set. The
 * pair m_uf and m_segment is the whole selection: a choice changes it, and _syncBenchmarkFields
 * then refills both choice fields, the number fields and the chip from m_benchmarks. In the other
 * direction, edit() reads the field texts, shows the errors and returns a new item, leaving
 * m_benchmarks as it was. When no set matches at construction, only a notice is built and the
 * field pointers stay null, which the other methods test for.
 */
#include "features/dashboard/presentation/screens/benchmark/benchmark_threshold_tab.h"

#include "core/theme/app_theme.h"
#include "core/theme/text_style.h"
#include "core/ui/icon_tile.h"
#include "core/ui/material_icon.h"
#include "core/ui/status_banner.h"
#include "features/dashboard/presentation/screens/benchmark/benchmark_fields.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace orvex::detail {

BenchmarkThresholdTab::BenchmarkThresholdTab(const QList<OperationalBenchmarkItem> &benchmarks,
                                             QWidget *parent)
    : BenchmarkSettingsTab(parent)
    , m_benchmarks(benchmarks)
{
    setObjectName(QStringLiteral("benchmarkThresholdTab"));
    // The state comes first because the segment list depends on it. Both must be set before
    // _build, which asks _selectedBenchmark whether there is anything to edit.
    m_uf = detail::firstOrNull(detail::ufOptions(m_benchmarks));
    m_segment = detail::firstOrNull(detail::segmentsForUf(m_benchmarks, m_uf));
    _build();
    _syncBenchmarkFields();
}

void BenchmarkThresholdTab::_build()
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 4, 4, 4);
    column->setSpacing(14);
    // Returning here leaves m_ufField, m_customChip and m_metricGrid null and adds no save button.
    // _refreshChoices, _syncBenchmarkFields and setLayoutWidth each test their pointer, so they
    // can still be called on such a tab.
    if (!_selectedBenchmark()) {
        auto *banner = new StatusBanner(QStringLiteral("Nenhum parametro de benchmark disponivel."),
                                        StatusTone::info,
                                        nullptr,
                                        this);
        banner->setObjectName(QStringLiteral("benchmarkNoThresholds"));
        column->addWidget(banner);
        column->addStretch(1);
        return;
    }

    auto *choices = new QHBoxLayout;
    choices->setSpacing(12);
    m_ufField = new ChoiceField(QStringLiteral("UF"), QStringLiteral("place"), this);
    m_ufField->setObjectName(QStringLiteral("benchmarkThresholdUf"));
    connect(m_ufField, &ChoiceField::chosen, this, &BenchmarkThresholdTab::_chooseUf);
    m_segmentField =
        new ChoiceField(QStringLiteral("Segmento"), QStringLiteral("storefront"), this);
    m_segmentField->setObjectName(QStringLiteral("benchmarkThresholdSegment"));
    connect(m_segmentField, &ChoiceField::chosen, this, &BenchmarkThresholdTab::_chooseSegment);
    choices->addWidget(m_ufField, 1);
    choices->addWidget(m_segmentField, 2);
    column->addLayout(choices);

    m_customChip = new QLabel(this);
    m_customChip->setObjectName(QStringLiteral("benchmarkCustomChip"));
    column->addWidget(m_customChip, 0, Qt::AlignLeft);

    m_metricGrid = new QGridLayout;
    m_metricGrid->setSpacing(12);
    // The first argument is the card's offset into benchmarkThresholdFields(): 0 covers indexes 0
    // to 3, 4 covers 4 to 7 and 8 covers 8 to 11. The offsets must follow the order of that table,
    // or a card would show another measure's bounds.
    m_metricCards = {_metricCard(0,
                                 QStringLiteral("receipt_long"),
                                 QStringLiteral("Ticket medio"),
                                 QStringLiteral("Valor medio por cupom fiscal")),
                     _metricCard(4,
                                 QStringLiteral("grid_view"),
                                 QStringLiteral("Cupons por m2"),
                                 QStringLiteral("Cupons por dia divididos pela area de vendas")),
                     _metricCard(8,
                                 QStringLiteral("group"),
                                 QStringLiteral("Area por funcionario"),
                                 QStringLiteral("Metros quadrados para cada funcionario ativo"))};
    column->addLayout(m_metricGrid);
    // Puts the cards into the grid, which also gives them their parent. Width 0 is below
    // kThreeAcrossFrom, so they start one across until the owner passes a real width.
    setLayoutWidth(0);

    addSaveButton(
        column, QStringLiteral("Salvar parametros"), QStringLiteral("benchmarkSaveThresholds"));
    column->addStretch(1);
}

// Besides building the card, stores its four number fields in m_thresholds at first to first + 3.
// All three cards must be built before the array is read, since _syncBenchmarkFields and edit()
// use every slot without a null test.
QWidget *BenchmarkThresholdTab::_metricCard(int first,
                                            const QString &iconName,
                                            const QString &title,
                                            const QString &description)
{
    auto *card = new QWidget;
    card->setObjectName(QStringLiteral("benchmarkMetricCard"));
    card->setAttribute(Qt::WA_StyledBackground, true);
    // The object name in the selector keeps the border and background on the card itself; a bare
    // rule would also reach the labels and fields inside it.
    card->setStyleSheet(
        QStringLiteral("#benchmarkMetricCard { background: %1; border: 1px solid %2;"
                       " border-radius: 16px; }")
            .arg(cssColor(brand::teal, 0.03), cssColor(brand::border)));
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    auto *head = new QHBoxLayout;
    head->setSpacing(10);
    const QColor teal = QColor::fromRgba(brand::teal);
    head->addWidget(
        new IconTile(iconName, teal, tinted(brand::teal, 0.12), 36, 20, card), 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *titleLabel = new QLabel(title, card);
    titleLabel->setStyleSheet(textStyle(typeSize::body, 700, QColor::fromRgba(brand::text)));
    auto *descriptionLabel = new QLabel(description, card);
    descriptionLabel->setWordWrap(true);
    descriptionLabel->setStyleSheet(
        textStyle(typeSize::small, 400, QColor::fromRgba(brand::slate)));
    // Room for two wrapped lines and 2 pixels to spare: with a line spacing of 16 the limit is 34.
    // A longer description is cut off there.
    descriptionLabel->setMaximumHeight(
        2 * QFontMetrics(AppTheme::font(typeSize::small)).lineSpacing() + 2);
    texts->addWidget(titleLabel);
    texts->addWidget(descriptionLabel);
    head->addLayout(texts, 1);
    column->addLayout(head);
    auto *fields = new QGridLayout;
    fields->setHorizontalSpacing(10);
    fields->setVerticalSpacing(10);
    const auto &thresholds = benchmarkThresholdFields();
    for (int i = 0; i < 4; ++i) {
        const ThresholdField &described = thresholds[size_t(first + i)];
        auto *field = new NumberField(described.label, described.unit, card);
        field->setObjectName(QStringLiteral("threshold_") + described.key);
        saveOnEnter(field);
        m_thresholds[size_t(first + i)] = field;
        // Two fields to a row: i = 0 and 1 fill row 0, i = 2 and 3 fill row 1. In the card with
        // first = 4, i = 3 is threshold 7, at row 1, column 1.
        fields->addWidget(field, i / 2, i % 2, Qt::AlignTop);
    }
    column->addLayout(fields);
    column->addStretch(1);
    return card;
}

std::optional<OperationalBenchmarkItem> BenchmarkThresholdTab::_selectedBenchmark() const
{
    // State and segment must both match exactly; if the list holds the same pair twice, the first
    // one is used.
    for (const OperationalBenchmarkItem &item : m_benchmarks) {
        if (item.uf == m_uf && item.segmento == m_segment)
            return item;
    }
    return std::nullopt;
}

void BenchmarkThresholdTab::_chooseUf(const QString &uf)
{
    m_uf = uf;
    const QStringList segments = detail::segmentsForUf(m_benchmarks, uf);
    // Keeps the segment across a change of state where the new state has it too. Otherwise the old
    // pair would match no set, so the first segment of the new state takes its place.
    if (!segments.contains(m_segment))
        m_segment = detail::firstOrNull(segments);
    _syncBenchmarkFields();
}

void BenchmarkThresholdTab::_chooseSegment(const QString &segment)
{
    m_segment = segment;
    _syncBenchmarkFields();
}

void BenchmarkThresholdTab::_refreshChoices()
{
    if (!m_ufField)
        return;
    // Options go in before the current value, so that the value is already among them. The segment
    // list is rebuilt from m_uf, as it differs from state to state.
    m_ufField->setOptions(detail::ufOptions(m_benchmarks));
    m_ufField->setCurrentValue(m_uf);
    m_segmentField->setOptions(detail::segmentsForUf(m_benchmarks, m_uf));
    m_segmentField->setCurrentValue(m_segment);
}

void BenchmarkThresholdTab::_syncBenchmarkFields()
{
    _refreshChoices();
    const std::optional<OperationalBenchmarkItem> selected = _selectedBenchmark();
    if (!selected || !m_customChip)
        return;
    const ThresholdValues values = thresholdsOf(*selected);
    // edit() reads these texts back, not the stored doubles, so a value keeps at most four
    // decimals: 3.14159 is shown as "3,1416" and would be sent as 3.1416.
    for (int i = 0; i < kThresholdCount; ++i)
        m_thresholds[size_t(i)]->setText(detail::formatInput(values[size_t(i)]));
    const QColor color = QColor::fromRgba(selected->customizado ? brand::teal : brand::slate);
    const QString text =
        selected->customizado ? QStringLiteral("Personalizado") : QStringLiteral("Padrao");
    // The icon is a character of the icon font, so it needs a span with its own font family beside
    // the normal text. The accessible name below is set from the plain text, without glyph or
    // markup.
    const QString glyph = selected->customizado
                              ? QStringLiteral("<span style=\"font-family: '%1';\">%2</span>&nbsp;")
                                    .arg(iconFontFamily(), iconCharacter(QStringLiteral("tune")))
                              : QString();
    m_customChip->setText(glyph + text);
    m_customChip->setAccessibleName(text);
    m_customChip->setStyleSheet(
        QStringLiteral("QLabel { background: %1; color: %2; border-radius: 8px; padding: 4px 10px;"
                       " font-size: 12px; font-weight: 700; }")
            .arg(cssColor(color.rgba(), 0.12), cssColor(color)));
}

std::optional<OperationalBenchmarkItem> BenchmarkThresholdTab::edit()
{
    const std::optional<OperationalBenchmarkItem> selected = _selectedBenchmark();
    if (!selected)
        return std::nullopt;
    std::array<QString, kThresholdCount> texts;
    // All twelve texts are gathered before any is judged, because a bound is checked against the
    // earlier ones of its measure. With 50 in the first field and 40 in the second, the second
    // gets the error and nothing is returned.
    for (size_t i = 0; i < texts.size(); ++i)
        texts[i] = m_thresholds[i]->text();
    const ThresholdReading reading = detail::readThresholds(texts);
    // Every field gets its entry, the empty ones too, so that an error from an earlier attempt
    // goes away once its field is fine.
    for (size_t i = 0; i < texts.size(); ++i)
        m_thresholds[i]->setError(reading.errors[i]);
    if (!reading.isValid())
        return std::nullopt;
    return withThresholds(*selected, reading.values);
}

void BenchmarkThresholdTab::setLayoutWidth(int width)
{
    if (!m_metricGrid)
        return;
    // 980 gives three across, 979 gives one.
    const int across = width >= kThreeAcrossFrom ? 3 : 1;
    // All cards leave the grid before the first goes back, so no new cell is still held by another
    // card. On the first call none is in the grid yet and the removal does nothing.
    for (QWidget *card : std::as_const(m_metricCards))
        m_metricGrid->removeWidget(card);
    // The third card (i = 2) lands at row 0, column 2 when three are across, and at row 2, column
    // 0 when there is one.
    for (qsizetype i = 0; i < m_metricCards.size(); ++i)
        m_metricGrid->addWidget(m_metricCards.at(i), int(i / across), int(i % across));
}

} // namespace orvex::detail

#include "features/dashboard/presentation/screens/benchmark/benchmark_settings_dialog.h"

#include "core/json/json_text.h"
#include "core/network/api_failure.h"
#include "core/theme/app_theme.h"
#include "core/theme/text_style.h"
#include "core/ui/brand_buttons.h"
#include "core/ui/foot_notice.h"
#include "core/ui/icon_tile.h"
#include "core/ui/material_icon.h"
#include "core/ui/scroll_column.h"
#include "core/ui/segmented_selector.h"
#include "core/ui/status_banner.h"
#include "features/dashboard/presentation/screens/benchmark/benchmark_fields.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvex::detail {

namespace {

constexpr double kMaxHeightShare = 0.9;

GradientButton *saveButton(const QString &label, const QString &objectName, QWidget *parent)
{
    auto *button = new GradientButton(QStringLiteral("cloud_upload"), label, parent);
    button->setObjectName(objectName);
    button->setFixedHeight(44);
    button->setMinimumWidth(200);
    button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return button;
}

QHBoxLayout *rightAligned(QWidget *widget)
{
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(widget);
    return row;
}

void setSaving(GradientButton *button, bool saving)
{
    button->setBusy(saving);
    button->setEnabled(!saving);
}

} // namespace

OperationalBenchmarkSettingsDialog::OperationalBenchmarkSettingsDialog(
    const OperationalBenchmarkCatalog &catalog,
    const QList<DashboardStore> &stores,
    SaveAction onSave,
    QWidget *host,
    QObject &owner)
    : OverlayDialog(host, kMaxWidth, owner)
    , m_benchmarks(catalog.benchmarks)
    , m_profiles(catalog.storeProfiles)
    , m_stores(stores)
    , m_onSave(std::move(onSave))
    , m_closeButton(new QToolButton(panel()))
    , m_tabs(new SegmentedSelector({{QStringLiteral("storefront"), QStringLiteral("Lojas")},
                                    {QStringLiteral("tune"), QStringLiteral("Parametros")}},
                                   panel()))
    , m_scroll(new QScrollArea(panel()))
    , m_pages(new QStackedWidget)
{
    setObjectName(QStringLiteral("benchmarkSettingsDialog"));
    setTitle(QStringLiteral("Configuracao do benchmark"));

    m_closeButton->setObjectName(QStringLiteral("benchmarkSettingsClose"));
    m_closeButton->setIcon(icon(QStringLiteral("close"), QColor::fromRgba(brand::slate)));
    m_closeButton->setIconSize(QSize(22, 22));
    m_closeButton->setToolTip(QStringLiteral("Fechar"));
    m_closeButton->setAccessibleName(QStringLiteral("Fechar"));
    m_closeButton->setCursor(Qt::PointingHandCursor);
    connect(m_closeButton, &QToolButton::clicked, this, [this] { _close(false); });
    connect(this, &OverlayDialog::escapePressed, this, [this] { _close(false); });
    panel()->installEventFilter(this);

    m_tabs->setObjectName(QStringLiteral("benchmarkSettingsTabs"));
    bodyLayout()->addWidget(m_tabs);
    m_scroll->setObjectName(QStringLiteral("benchmarkSettingsScroll"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setScrollContent(m_scroll, m_pages);
    bodyLayout()->addWidget(m_scroll, 1);

    if (!m_stores.isEmpty())
        m_selectedStoreId = m_stores.first().id;
    const QStringList ufs = _ufOptions(m_benchmarks);
    m_benchmarkUf = _firstOrNull(ufs);
    m_benchmarkSegment = _firstOrNull(_segmentsForUf(m_benchmarks, m_benchmarkUf));

    m_pages->addWidget(_buildProfileTab());
    m_pages->addWidget(_buildThresholdTab());
    connect(m_tabs, &SegmentedSelector::currentChanged, this, [this](int index) {
        _showPage(index);
        _fitHeight();
    });
    m_tabs->setCurrentIndex(0);
    _showPage(0);
    _syncProfileFields();
    _syncBenchmarkFields();
}

QWidget *OperationalBenchmarkSettingsDialog::_buildProfileTab()
{
    auto *tab = new QWidget;
    tab->setObjectName(QStringLiteral("benchmarkProfileTab"));
    auto *column = new QVBoxLayout(tab);
    column->setContentsMargins(0, 4, 4, 4);
    column->setSpacing(14);
    if (m_stores.isEmpty()) {
        auto *banner = new StatusBanner(QStringLiteral("Nenhuma loja disponivel para configurar."),
                                        StatusTone::info,
                                        nullptr,
                                        tab);
        banner->setObjectName(QStringLiteral("benchmarkNoStores"));
        column->addWidget(banner);
        column->addStretch(1);
        return tab;
    }

    m_store = new ChoiceField(QStringLiteral("Loja"), QStringLiteral("storefront"), tab);
    m_store->setObjectName(QStringLiteral("benchmarkStoreChoice"));
    QStringList labels;
    QStringList ids;
    for (const DashboardStore &store : std::as_const(m_stores)) {
        const QString code = store.code.trimmed().isEmpty() ? store.id : store.code;
        labels.append(code + QStringLiteral(" - ") + store.name());
        ids.append(store.id);
    }
    m_store->setOptions(labels, ids);
    m_store->setCurrentValue(m_selectedStoreId);
    connect(m_store, &ChoiceField::chosen, this, &OperationalBenchmarkSettingsDialog::_chooseStore);
    column->addWidget(m_store);

    auto *choices = new QHBoxLayout;
    choices->setSpacing(12);
    m_profileUfField = new ChoiceField(QStringLiteral("UF"), QStringLiteral("place"), tab);
    m_profileUfField->setObjectName(QStringLiteral("benchmarkProfileUf"));
    connect(m_profileUfField,
            &ChoiceField::chosen,
            this,
            &OperationalBenchmarkSettingsDialog::_chooseProfileUf);
    m_profileSegmentField =
        new ChoiceField(QStringLiteral("Segmento"), QStringLiteral("category"), tab);
    m_profileSegmentField->setObjectName(QStringLiteral("benchmarkProfileSegment"));
    connect(m_profileSegmentField, &ChoiceField::chosen, this, [this](const QString &segment) {
        m_profileSegment = segment;
    });
    choices->addWidget(m_profileUfField, 1);
    choices->addWidget(m_profileSegmentField, 2);
    column->addLayout(choices);

    m_profileNumbers = new QBoxLayout(QBoxLayout::LeftToRight);
    m_profileNumbers->setSpacing(12);
    m_area = new NumberField(QStringLiteral("Area de vendas"), QStringLiteral("m2"), tab);
    m_area->setObjectName(QStringLiteral("benchmarkAreaField"));
    m_employees =
        new NumberField(QStringLiteral("Funcionarios ativos"), QStringLiteral("pessoas"), tab);
    m_employees->setObjectName(QStringLiteral("benchmarkEmployeesField"));
    m_profileNumbers->addWidget(m_area, 1, Qt::AlignTop);
    m_profileNumbers->addWidget(m_employees, 1, Qt::AlignTop);
    column->addLayout(m_profileNumbers);

    m_saveProfileButton = saveButton(
        QStringLiteral("Salvar perfil da loja"), QStringLiteral("benchmarkSaveProfile"), tab);
    connect(m_saveProfileButton,
            &QAbstractButton::clicked,
            this,
            &OperationalBenchmarkSettingsDialog::_saveProfile);
    for (NumberField *field : {m_area, m_employees})
        connect(field->lineEdit(),
                &QLineEdit::returnPressed,
                this,
                &OperationalBenchmarkSettingsDialog::_saveProfile);
    column->addLayout(rightAligned(m_saveProfileButton));
    column->addStretch(1);
    return tab;
}

QWidget *OperationalBenchmarkSettingsDialog::_buildThresholdTab()
{
    auto *tab = new QWidget;
    tab->setObjectName(QStringLiteral("benchmarkThresholdTab"));
    auto *column = new QVBoxLayout(tab);
    column->setContentsMargins(0, 4, 4, 4);
    column->setSpacing(14);
    if (!_selectedBenchmark()) {
        auto *banner = new StatusBanner(QStringLiteral("Nenhum parametro de benchmark disponivel."),
                                        StatusTone::info,
                                        nullptr,
                                        tab);
        banner->setObjectName(QStringLiteral("benchmarkNoThresholds"));
        column->addWidget(banner);
        column->addStretch(1);
        return tab;
    }

    auto *choices = new QHBoxLayout;
    choices->setSpacing(12);
    m_benchmarkUfField = new ChoiceField(QStringLiteral("UF"), QStringLiteral("place"), tab);
    m_benchmarkUfField->setObjectName(QStringLiteral("benchmarkThresholdUf"));
    connect(m_benchmarkUfField,
            &ChoiceField::chosen,
            this,
            &OperationalBenchmarkSettingsDialog::_chooseBenchmarkUf);
    m_benchmarkSegmentField =
        new ChoiceField(QStringLiteral("Segmento"), QStringLiteral("storefront"), tab);
    m_benchmarkSegmentField->setObjectName(QStringLiteral("benchmarkThresholdSegment"));
    connect(m_benchmarkSegmentField,
            &ChoiceField::chosen,
            this,
            &OperationalBenchmarkSettingsDialog::_chooseBenchmarkSegment);
    choices->addWidget(m_benchmarkUfField, 1);
    choices->addWidget(m_benchmarkSegmentField, 2);
    column->addLayout(choices);

    m_customChip = new QLabel(tab);
    m_customChip->setObjectName(QStringLiteral("benchmarkCustomChip"));
    column->addWidget(m_customChip, 0, Qt::AlignLeft);

    m_metricGrid = new QGridLayout;
    m_metricGrid->setSpacing(12);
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

    m_saveThresholdsButton = saveButton(
        QStringLiteral("Salvar parametros"), QStringLiteral("benchmarkSaveThresholds"), tab);
    connect(m_saveThresholdsButton,
            &QAbstractButton::clicked,
            this,
            &OperationalBenchmarkSettingsDialog::_saveBenchmark);
    column->addLayout(rightAligned(m_saveThresholdsButton));
    column->addStretch(1);
    return tab;
}

QWidget *OperationalBenchmarkSettingsDialog::_metricCard(int first,
                                                         const QString &iconName,
                                                         const QString &title,
                                                         const QString &description)
{
    auto *card = new QWidget;
    card->setObjectName(QStringLiteral("benchmarkMetricCard"));
    card->setAttribute(Qt::WA_StyledBackground, true);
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
        connect(field->lineEdit(),
                &QLineEdit::returnPressed,
                this,
                &OperationalBenchmarkSettingsDialog::_saveBenchmark);
        m_thresholds[size_t(first + i)] = field;
        fields->addWidget(field, i / 2, i % 2, Qt::AlignTop);
    }
    column->addLayout(fields);
    column->addStretch(1);
    return card;
}

const DashboardStore *OperationalBenchmarkSettingsDialog::_selectedStore() const
{
    for (const DashboardStore &store : m_stores) {
        if (store.id == m_selectedStoreId)
            return &store;
    }
    return nullptr;
}

std::optional<OperationalBenchmarkStoreProfile>
OperationalBenchmarkSettingsDialog::_selectedProfile() const
{
    const DashboardStore *store = _selectedStore();
    if (!store)
        return std::nullopt;
    return orvex::_selectedProfile(m_profiles, *store);
}

std::optional<OperationalBenchmarkItem>
OperationalBenchmarkSettingsDialog::_selectedBenchmark() const
{
    for (const OperationalBenchmarkItem &item : m_benchmarks) {
        if (item.uf == m_benchmarkUf && item.segmento == m_benchmarkSegment)
            return item;
    }
    return std::nullopt;
}

void OperationalBenchmarkSettingsDialog::_chooseStore(const QString &id)
{
    m_selectedStoreId = id;
    _syncProfileFields();
}

void OperationalBenchmarkSettingsDialog::_chooseProfileUf(const QString &uf)
{
    m_profileUf = uf;
    const QStringList segments = _segmentsForUf(m_benchmarks, uf);
    if (!segments.contains(m_profileSegment))
        m_profileSegment = _firstOrNull(segments);
    _refreshProfileChoices();
}

void OperationalBenchmarkSettingsDialog::_chooseBenchmarkUf(const QString &uf)
{
    m_benchmarkUf = uf;
    const QStringList segments = _segmentsForUf(m_benchmarks, uf);
    if (!segments.contains(m_benchmarkSegment))
        m_benchmarkSegment = _firstOrNull(segments);
    _syncBenchmarkFields();
}

void OperationalBenchmarkSettingsDialog::_chooseBenchmarkSegment(const QString &segment)
{
    m_benchmarkSegment = segment;
    _syncBenchmarkFields();
}

void OperationalBenchmarkSettingsDialog::_refreshProfileChoices()
{
    if (!m_profileUfField)
        return;
    m_profileUfField->setOptions(_ufOptions(m_benchmarks));
    m_profileUfField->setCurrentValue(m_profileUf);
    const QString segmentsOf = m_profileUf.isEmpty() ? QStringLiteral("SP") : m_profileUf;
    m_profileSegmentField->setOptions(_segmentsForUf(m_benchmarks, segmentsOf));
    m_profileSegmentField->setCurrentValue(m_profileSegment);
}

void OperationalBenchmarkSettingsDialog::_refreshBenchmarkChoices()
{
    if (!m_benchmarkUfField)
        return;
    m_benchmarkUfField->setOptions(_ufOptions(m_benchmarks));
    m_benchmarkUfField->setCurrentValue(m_benchmarkUf);
    m_benchmarkSegmentField->setOptions(_segmentsForUf(m_benchmarks, m_benchmarkUf));
    m_benchmarkSegmentField->setCurrentValue(m_benchmarkSegment);
}

void OperationalBenchmarkSettingsDialog::_syncProfileFields()
{
    if (!m_area)
        return;
    if (const auto profile = _selectedProfile()) {
        m_profileUf = profile->uf;
        m_profileSegment = profile->segmento;
        m_area->setText(_formatInput(profile->areaVendasM2));
        m_employees->setText(QString::number(profile->funcionariosAtivos));
    } else {
        m_profileUf = QStringLiteral("SP");
        m_profileSegment = _firstOrNull(_segmentsForUf(m_benchmarks, m_profileUf));
        m_area->setText(QStringLiteral("0"));
        m_employees->setText(QStringLiteral("0"));
    }
    _refreshProfileChoices();
}

void OperationalBenchmarkSettingsDialog::_syncBenchmarkFields()
{
    _refreshBenchmarkChoices();
    const std::optional<OperationalBenchmarkItem> selected = _selectedBenchmark();
    if (!selected || !m_customChip)
        return;
    const ThresholdValues values = thresholdsOf(*selected);
    for (int i = 0; i < kThresholdCount; ++i)
        m_thresholds[size_t(i)]->setText(_formatInput(values[size_t(i)]));
    const QColor color = QColor::fromRgba(selected->customizado ? brand::teal : brand::slate);
    const QString text =
        selected->customizado ? QStringLiteral("Personalizado") : QStringLiteral("Padrao");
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

std::optional<double> OperationalBenchmarkSettingsDialog::_readField(NumberField *field)
{
    QString error;
    const std::optional<double> value = _readBenchmarkFigure(field->text(), &error);
    field->setError(error);
    return value;
}

void OperationalBenchmarkSettingsDialog::_saveBenchmark()
{
    const std::optional<OperationalBenchmarkItem> selected = _selectedBenchmark();
    if (!selected || m_savingThresholds)
        return;
    std::array<QString, kThresholdCount> texts;
    for (size_t i = 0; i < texts.size(); ++i)
        texts[i] = m_thresholds[i]->text();
    const ThresholdReading reading = _readThresholds(texts);
    for (size_t i = 0; i < texts.size(); ++i)
        m_thresholds[i]->setError(reading.errors[i]);
    if (!reading.isValid())
        return;
    const OperationalBenchmarkItem edited = withThresholds(*selected, reading.values);
    m_savingThresholds = true;
    setSaving(m_saveThresholdsButton, true);
    callOrFail(m_onSave,
               QList<OperationalBenchmarkItem>{edited},
               QList<OperationalBenchmarkStoreProfile>{})
        .then(this,
              [this, edited] {
                  for (OperationalBenchmarkItem &item : m_benchmarks) {
                      if (item.uf == edited.uf && item.segmento == edited.segmento)
                          item = edited;
                  }
                  m_savingThresholds = false;
                  setSaving(m_saveThresholdsButton, false);
                  FootNotice::show(this, kBenchmarkSaved, StatusTone::success);
                  _close(true);
              })
        .onFailed(this, withFailureText(kSaveFailed, [this](const QString &text) {
                      m_savingThresholds = false;
                      setSaving(m_saveThresholdsButton, false);
                      FootNotice::show(this, text, StatusTone::error);
                  }));
}

void OperationalBenchmarkSettingsDialog::_saveProfile()
{
    const DashboardStore *store = _selectedStore();
    if (!store || m_profileUf.isEmpty() || m_profileSegment.isEmpty() || m_savingProfile)
        return;
    const std::optional<double> area = _readField(m_area);
    const std::optional<double> employees = _readField(m_employees);
    if (!area || !employees)
        return;
    OperationalBenchmarkStoreProfile profile;
    profile.storeId = store->id;
    profile.uf = m_profileUf;
    profile.segmento = m_profileSegment;
    profile.areaVendasM2 = *area;
    profile.funcionariosAtivos = json::roundToInteger(*employees);
    profile.customizado = true;
    const DashboardStore selected = *store;
    m_savingProfile = true;
    setSaving(m_saveProfileButton, true);
    callOrFail(m_onSave,
               QList<OperationalBenchmarkItem>{},
               QList<OperationalBenchmarkStoreProfile>{profile})
        .then(this,
              [this, profile, selected] {
                  QList<OperationalBenchmarkStoreProfile> kept;
                  for (const OperationalBenchmarkStoreProfile &p : std::as_const(m_profiles)) {
                      if (!_profileMatchesStore(p, selected))
                          kept.append(p);
                  }
                  kept.append(profile);
                  m_profiles = kept;
                  m_savingProfile = false;
                  setSaving(m_saveProfileButton, false);
                  FootNotice::show(this, kProfileSaved, StatusTone::success);
                  _close(true);
              })
        .onFailed(this, withFailureText(kSaveFailed, [this](const QString &text) {
                      m_savingProfile = false;
                      setSaving(m_saveProfileButton, false);
                      FootNotice::show(this, text, StatusTone::error);
                  }));
}

void OperationalBenchmarkSettingsDialog::_close(bool saved)
{
    if (m_closed)
        return;
    m_closed = true;
    emit finished(saved);
    finish();
}

void OperationalBenchmarkSettingsDialog::resizeEvent(QResizeEvent *event)
{
    OverlayDialog::resizeEvent(event);
    panel()->setMaximumHeight(qMax(240, int(event->size().height() * kMaxHeightShare)));
}

bool OperationalBenchmarkSettingsDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == panel() && event->type() == QEvent::Resize) {
        _placeCloseButton();
        _applyWidths();
        QTimer::singleShot(0, this, &OperationalBenchmarkSettingsDialog::_fitHeight);
    }
    return OverlayDialog::eventFilter(watched, event);
}

void OperationalBenchmarkSettingsDialog::_placeCloseButton()
{
    m_closeButton->adjustSize();
    m_closeButton->move(panel()->width() - m_closeButton->width() - 16, 18);
    m_closeButton->raise();
}

void OperationalBenchmarkSettingsDialog::_showPage(int index)
{
    // Only the shown tab counts for the scroll area's height.
    for (int i = 0; i < m_pages->count(); ++i) {
        const QSizePolicy::Policy policy =
            i == index ? QSizePolicy::Preferred : QSizePolicy::Ignored;
        m_pages->widget(i)->setSizePolicy(policy, policy);
    }
    m_pages->setCurrentIndex(index);
    m_pages->adjustSize();
}

void OperationalBenchmarkSettingsDialog::_fitHeight()
{
    // The panel grows with the open tab up to 90 % of the window; beyond that
    // the tab scrolls. What the panel holds besides the tab stays as it is.
    QWidget *page = m_pages->currentWidget();
    if (!page || width() <= 0)
        return;
    const int viewportWidth = qMax(200, m_scroll->viewport()->width());
    const int wanted =
        page->hasHeightForWidth() ? page->heightForWidth(viewportWidth) : page->sizeHint().height();
    const int chrome = qMax(0, panel()->height() - m_scroll->height());
    const int room = int(height() * kMaxHeightShare) - chrome;
    const int fitted = qMax(120, qMin(wanted, room));
    if (m_scroll->minimumHeight() == fitted)
        return;
    m_scroll->setMinimumHeight(fitted);
    // The panel takes the new height at once: when this follows a resize of
    // the panel, no layout request of the panel's own comes after it.
    if (isVisible())
        placePanel();
}

void OperationalBenchmarkSettingsDialog::_applyWidths()
{
    // The panel less its margins and the room of the scroll bar: the tabs' width.
    const int tabWidth = panel()->width() - 48 - 8;
    if (m_profileNumbers)
        m_profileNumbers->setDirection(tabWidth >= kSideBySideFrom ? QBoxLayout::LeftToRight
                                                                   : QBoxLayout::TopToBottom);
    if (m_metricGrid) {
        const int across = tabWidth >= kThreeAcrossFrom ? 3 : 1;
        for (QWidget *card : std::as_const(m_metricCards))
            m_metricGrid->removeWidget(card);
        for (qsizetype i = 0; i < m_metricCards.size(); ++i)
            m_metricGrid->addWidget(m_metricCards.at(i), int(i / across), int(i % across));
    }
}

} // namespace orvex::detail

/*
 * Builds the save button and turns a click on it, or Enter in a field passed to saveOnEnter, into
 * the one signal saveRequested. Nothing is saved here: the signal's receiver does that and reports
 * progress through setSaving.
 */
#include "features/dashboard/presentation/screens/benchmark/benchmark_settings_tab.h"

#include "core/ui/brand_buttons.h"
#include "features/dashboard/presentation/screens/benchmark/benchmark_fields.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace orvex::detail {

BenchmarkSettingsTab::BenchmarkSettingsTab(QWidget *parent)
    : QWidget(parent)
{}

void BenchmarkSettingsTab::addSaveButton(QVBoxLayout *column,
                                         const QString &label,
                                         const QString &objectName)
{
    m_save = new GradientButton(QStringLiteral("cloud_upload"), label, this);
    m_save->setObjectName(objectName);
    m_save->setFixedHeight(44);
    m_save->setMinimumWidth(200);
    m_save->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    connect(m_save, &QAbstractButton::clicked, this, &BenchmarkSettingsTab::saveRequested);
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(m_save);
    column->addLayout(row);
}

void BenchmarkSettingsTab::saveOnEnter(NumberField *field)
{
    connect(
        field->lineEdit(), &QLineEdit::returnPressed, this, &BenchmarkSettingsTab::saveRequested);
}

void BenchmarkSettingsTab::setSaving(bool saving)
{
    m_saving = saving;
    // A tab that has not called addSaveButton has no button to update, as when it shows just a
    // notice; the flag is set before this test, so isSaving() still answers correctly.
    if (!m_save)
        return;
    m_save->setBusy(saving);
    m_save->setEnabled(!saving);
}

} // namespace orvex::detail

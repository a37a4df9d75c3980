#pragma once

#include "orvex/orvex_app_export.h"

#include <QWidget>

class QVBoxLayout;

namespace orvex {

class GradientButton;

namespace detail {

class NumberField;

// What the two tabs of the benchmark settings share: a save button at the
// foot, pressed by Enter in their number fields too, that shows while a save
// is on its way. Each tab says what a save would send; its owner sends it.
class ORVEX_APP_EXPORT BenchmarkSettingsTab : public QWidget
{
    Q_OBJECT
public:
    // While saving, the save button shows a progress circle instead of its
    // icon and cannot be pressed.
    void setSaving(bool saving);
    bool isSaving() const { return m_saving; }
    // Lays the tab out for this width (the dialog's, less what it keeps for
    // its scroll bar, so that a scroll bar coming or going changes nothing).
    virtual void setLayoutWidth(int width) = 0;

signals:
    // The save button was pressed, or Enter in a number field.
    void saveRequested();

protected:
    explicit BenchmarkSettingsTab(QWidget *parent);
    // The save button (cloud icon, 44 high, at least 200 wide) at the right
    // of a row of its own at the end of `column`.
    void addSaveButton(QVBoxLayout *column, const QString &label, const QString &objectName);
    void saveOnEnter(NumberField *field);

private:
    GradientButton *m_save = nullptr;
    bool m_saving = false;
};

} // namespace detail
} // namespace orvex

#pragma once

#include "orvex/orvex_app_export.h"

#include <QStringList>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;

namespace orvex::detail {

// A caption over a text field for a number, with its unit inside the field
// at the right and room for an error under it.
class ORVEX_APP_EXPORT NumberField : public QWidget
{
    Q_OBJECT
public:
    NumberField(const QString &caption, const QString &suffix, QWidget *parent = nullptr);

    QLineEdit *lineEdit() const { return m_edit; }
    QString text() const;
    void setText(const QString &text);
    // An empty error hides it; editing the field hides it too.
    void setError(const QString &error);
    QString error() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void placeSuffix();

    QLineEdit *m_edit;
    QLabel *m_suffix;
    QLabel *m_error;
};

// A caption (with an optional icon) over a drop-down of texts, each with a
// value. No option is current when the value is not among them.
class ORVEX_APP_EXPORT ChoiceField : public QWidget
{
    Q_OBJECT
public:
    ChoiceField(const QString &caption, const QString &iconName, QWidget *parent = nullptr);

    QComboBox *comboBox() const { return m_combo; }
    void setOptions(const QStringList &labels, const QStringList &values);
    void setOptions(const QStringList &values) { setOptions(values, values); }
    void setCurrentValue(const QString &value);
    QString currentValue() const;

signals:
    // The user chose an option.
    void chosen(const QString &value);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QComboBox *m_combo;
    QLabel *m_arrow;
};

} // namespace orvex::detail

/*
 * Builds two captioned form fields: a line edit with a unit suffix and an error line, and a combo
 * box with its own arrow. The suffix and the arrow are labels laid over the input as its children,
 * outside any layout, so each field filters its input's events and places the label again on
 * resize and show. NumberField passes its text on unchecked; the caller reports a problem through
 * setError, and the next edit or setText clears it. ChoiceField is addressed by option values
 * rather than labels or positions.
 */
#include "features/dashboard/presentation/screens/benchmark/benchmark_fields.h"

#include "core/theme/app_theme.h"
#include "core/theme/text_style.h"
#include "core/ui/material_icon.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QVBoxLayout>

namespace orvex::detail {

namespace {

QLabel *caption(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setStyleSheet(textStyle(typeSize::small, 600, QColor::fromRgba(brand::darkTeal)));
    return label;
}

} // namespace

NumberField::NumberField(const QString &captionText, const QString &suffix, QWidget *parent)
    : QWidget(parent)
    , m_edit(new QLineEdit(this))
    , m_suffix(new QLabel(suffix, m_edit))
    , m_error(new QLabel(this))
{
    setObjectName(QStringLiteral("benchmarkNumberField"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto *label = caption(captionText, this);
    label->setBuddy(m_edit);
    column->addWidget(label);
    m_edit->setAccessibleName(captionText);
    // A hint for on-screen keyboards only; it does not stop other characters from being typed or
    // pasted.
    m_edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    m_edit->setMinimumWidth(80);
    m_edit->installEventFilter(this);
    column->addWidget(m_edit);
    m_suffix->setStyleSheet(textStyle(typeSize::small, 600, QColor::fromRgba(brand::slate)));
    // Lets a click on the suffix reach the edit beneath it and place the cursor.
    m_suffix->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The label is sized after its style is set, since the font decides its width, and before that
    // width is used to keep typed text clear of it: a suffix 20 wide reserves 26.
    m_suffix->adjustSize();
    m_edit->setTextMargins(0, 0, m_suffix->width() + 6, 0);
    m_error->setObjectName(QStringLiteral("benchmarkFieldError"));
    m_error->setProperty("role", QStringLiteral("fieldError"));
    m_error->setWordWrap(true);
    m_error->hide();
    column->addWidget(m_error);
    // textEdited fires for the user's edits but not for QLineEdit::setText, which is why setText()
    // clears the error itself.
    connect(m_edit, &QLineEdit::textEdited, this, [this] { setError(QString()); });
}

QString NumberField::text() const
{
    return m_edit->text();
}

void NumberField::setText(const QString &text)
{
    m_edit->setText(text);
    setError(QString());
}

void NumberField::setError(const QString &error)
{
    m_error->setText(error);
    // A hidden label takes no room in the column, so the field grows only while there is an error.
    m_error->setVisible(!error.isEmpty());
    // A style sheet rule that depends on a property is applied again only when the widget is
    // repolished. That is done just when the flag flips; a property not yet set reads as false.
    if (m_edit->property("error").toBool() != !error.isEmpty()) {
        m_edit->setProperty("error", !error.isEmpty());
        m_edit->style()->unpolish(m_edit);
        m_edit->style()->polish(m_edit);
    }
}

QString NumberField::error() const
{
    return m_error->text();
}

bool NumberField::eventFilter(QObject *watched, QEvent *event)
{
    // Only observes: the event goes on to the base class and then to the edit, which still handles
    // it.
    if (watched == m_edit && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        placeSuffix();
    return QWidget::eventFilter(watched, event);
}

void NumberField::placeSuffix()
{
    // Leaves 14 pixels at the right and centres vertically: in an edit of 200 by 44, a suffix of
    // 20 by 16 goes to (166, 14).
    m_suffix->move(m_edit->width() - m_suffix->width() - 14,
                   (m_edit->height() - m_suffix->height()) / 2);
}

ChoiceField::ChoiceField(const QString &captionText, const QString &iconName, QWidget *parent)
    : QWidget(parent)
    , m_combo(new QComboBox(this))
    , m_arrow(new QLabel(m_combo))
{
    setObjectName(QStringLiteral("benchmarkChoiceField"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto *head = new QHBoxLayout;
    head->setSpacing(6);
    if (!iconName.isEmpty()) {
        auto *glyph = new QLabel(this);
        glyph->setPixmap(
            iconPixmap(iconName, 16, QColor::fromRgba(brand::darkTeal), devicePixelRatioF()));
        head->addWidget(glyph);
    }
    auto *label = caption(captionText, this);
    label->setBuddy(m_combo);
    head->addWidget(label);
    head->addStretch(1);
    column->addLayout(head);
    m_combo->setAccessibleName(captionText);
    m_combo->setMinimumWidth(120);
    // The focus border is a pixel thicker and the side padding a pixel smaller (1 + 14 = 2 + 13),
    // so the text does not shift sideways on focus. The native arrow is blanked because m_arrow
    // takes its place.
    m_combo->setStyleSheet(
        QStringLiteral("QComboBox { background: %1; border: 1px solid %3; border-radius: 12px;"
                       " padding: 0 36px 0 14px; min-height: 44px; }"
                       " QComboBox:focus { border: 2px solid %2; padding: 0 35px 0 13px; }"
                       " QComboBox::drop-down { border: none; width: 36px; }"
                       " QComboBox::down-arrow { image: none; width: 0; height: 0; }")
            .arg(cssColor(brand::surface), cssColor(brand::teal), cssColor(brand::outline)));
    column->addWidget(m_combo);
    // The drop-down's arrow, drawn with the icon font like every other icon.
    m_arrow->setPixmap(iconPixmap(
        QStringLiteral("expand_more"), 22, QColor::fromRgba(brand::slate), devicePixelRatioF()));
    m_arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_arrow->adjustSize();
    m_combo->installEventFilter(this);
    // activated fires only when the user picks an entry, so setOptions() and setCurrentValue() do
    // not emit chosen.
    connect(m_combo, &QComboBox::activated, this, [this](int index) {
        emit chosen(m_combo->itemData(index).toString());
    });
}

bool ChoiceField::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_combo && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        m_arrow->move(m_combo->width() - m_arrow->width() - 12,
                      (m_combo->height() - m_arrow->height()) / 2);
    return QWidget::eventFilter(watched, event);
}

void ChoiceField::setOptions(const QStringList &labels, const QStringList &values)
{
    // Read before clear() drops it, then restored by value, so a selection survives reordered or
    // relabelled options. The restore is also needed when nothing was selected, since a combo box
    // selects the first item added to it.
    const QString current = currentValue();
    m_combo->clear();
    // Stops at the shorter list: three labels with two values give two entries.
    for (qsizetype i = 0; i < labels.size() && i < values.size(); ++i)
        m_combo->addItem(labels.at(i), values.at(i));
    setCurrentValue(current);
}

void ChoiceField::setCurrentValue(const QString &value)
{
    // An empty value clears the selection, and so does an unknown one, for which findData gives
    // -1.
    m_combo->setCurrentIndex(value.isEmpty() ? -1 : m_combo->findData(value));
}

QString ChoiceField::currentValue() const
{
    return m_combo->currentIndex() < 0 ? QString() : m_combo->currentData().toString();
}

} // namespace orvex::detail

#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QString>
#include <QTest>

namespace orvex::test {

// Replaces a field's text as a user does: every character selected, erased,
// then the new text typed key by key.
inline void typeWithKeys(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

// Chooses the option whose value (item data) is `value` as a keyboard user
// does: Home, then the down arrow; each step that moves is a choice of its
// own, as it is for the user. False when no option has that value.
inline bool chooseWithKeys(QComboBox *combo, const QString &value)
{
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Home);
    for (int i = 0; i < combo->count() && combo->currentData().toString() != value; ++i)
        QTest::keyClick(combo, Qt::Key_Down);
    return combo->currentData().toString() == value;
}

} // namespace orvex::test

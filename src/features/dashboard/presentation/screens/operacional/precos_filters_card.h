#pragma once

#include "orvex/orvex_app_export.h"

#include "core/ui/card.h"
#include "features/dashboard/presentation/screens/operacional/price_items.h"

class QAbstractButton;
class QAction;
class QComboBox;
class QGridLayout;
class QLineEdit;
class QWidget;

namespace orvex {

// The prices page's filters: the item search, the "Só revenda" switch in a
// box framed like a field, and the "Filial" choice. It only reports what the
// user did; the page decides.
class ORVEX_APP_EXPORT PrecosFiltersCard : public Card
{
    Q_OBJECT
public:
    static constexpr int kSideBySideFrom = 560;
    static constexpr int kResaleBoxWidth = 230;

    explicit PrecosFiltersCard(QWidget *parent = nullptr);

    QLineEdit *searchField() const { return m_search; }
    QAction *clearAction() const { return m_clear; }
    QAbstractButton *resaleSwitch() const { return m_resaleSwitch; }
    QWidget *resaleBox() const { return m_resaleBox; }
    QComboBox *storeCombo() const { return m_stores; }
    bool isSideBySide() const { return m_sideBySide; }

    // Shows a search kept from an earlier page without reporting it as typed.
    void setSearchText(const QString &text);
    void setResaleOnly(bool on);
    // "Todas" (key "") and then one entry per option; the current entry is
    // the one whose key is `selectedKey`.
    void setStoreOptions(const QList<detail::StoreOption> &options, const QString &selectedKey);

signals:
    void searchChanged(const QString &text);
    // The value the user asked for: the opposite of the current one.
    void resaleOnlyRequested(bool on);
    void storeChosen(const QString &key);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void arrange(bool sideBySide);

    QLineEdit *m_search;
    QAction *m_clear;
    QWidget *m_searchBlock;
    QWidget *m_resaleBox;
    QAbstractButton *m_resaleSwitch;
    QWidget *m_storeBlock;
    QComboBox *m_stores;
    QGridLayout *m_grid;
    bool m_sideBySide = true;
    bool m_resaleOnly = true;
    bool m_filling = false;
};

} // namespace orvex

/*
 * Declares the page where a user narrows a list of company groups by typing and then picks one, or
 * logs out. The session and both callbacks are handed over once, at construction; after that the
 * owner steers the page through setBusy and setErrorText.
 */
#pragma once

#include "orvex/orvex_app_export.h"

#include "features/auth/domain/access_scope.h"

#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QProgressBar;
class QToolButton;
class QVBoxLayout;

namespace orvex {

class Card;
class CompanyGroupGrid;
class StatusBanner;

// Lets a user with several company groups pick one. It holds no session
// state: the root resolves the chosen group and hands back busy and error.
class ORVEX_APP_EXPORT CompanyGroupSelectionPage : public QWidget
{
    Q_OBJECT
public:
    using OnSelect = std::function<void(const CompanyGroupAccess &)>;
    using OnLogout = std::function<void()>;

    CompanyGroupSelectionPage(UserSession session,
                              OnSelect onSelect,
                              OnLogout onLogout,
                              QWidget *parent = nullptr);

    void setBusy(bool busy);
    void setErrorText(const std::optional<QString> &error);
    bool isBusy() const { return m_busy; }

    // The three filter helpers are static and take all their input as arguments, so the matching
    // can be run without building a widget.
    static QString _normalize(const QString &text);
    static QString _onlyDigits(const QString &text);
    static QList<CompanyGroupAccess> _filteredGroups(const QList<CompanyGroupAccess> &groups,
                                                     const QString &search);

private:
    void _applyFilter();
    void _refresh();

    UserSession m_session;
    OnSelect m_onSelect;
    OnLogout m_onLogout;
    bool m_busy = false;

    QToolButton *m_logout;
    QLineEdit *m_search;
    QAction *m_clear;
    QVBoxLayout *m_bannerSlot;
    // Starts as null, so it can be tested before a banner exists. The other widget pointers have
    // no initializer: the constructor must set them before anything reads them.
    StatusBanner *m_banner = nullptr;
    QProgressBar *m_progress;
    Card *m_empty;
    CompanyGroupGrid *m_grid;
};

} // namespace orvex

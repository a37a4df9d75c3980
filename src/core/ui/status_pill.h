#pragma once

#include "orvex/orvex_app_export.h"

#include <QWidget>

namespace orvex {

// A small rounded pill: a green (ok) or amber dot followed by a text.
class ORVEX_APP_EXPORT StatusPill : public QWidget
{
    Q_OBJECT
public:
    StatusPill(const QString &text, bool ok, QWidget *parent = nullptr);
    void setState(const QString &text, bool ok);
    QString text() const { return m_text; }
    bool isOk() const { return m_ok; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
    bool m_ok;
};

// "TECNOLOGIA   •   BI   •   RESULTADOS", small and centred.
class ORVEX_APP_EXPORT BrandFooter : public QWidget
{
    Q_OBJECT
public:
    static const QString kText;
    explicit BrandFooter(QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace orvex

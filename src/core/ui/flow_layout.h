/*
 * A Qt layout whose height depends on the width it is given: heightForWidth() makes a dry run of
 * arrange(), and setGeometry() a real one over the same item list.
 */
#pragma once

#include "orvex/orvex_app_export.h"

#include <QLayout>
#include <QList>

namespace orvex {

// Lays items left to right and wraps them onto new rows, like text.
class ORVEX_APP_EXPORT FlowLayout : public QLayout
{
public:
    explicit FlowLayout(QWidget *parent = nullptr,
                        int spacing = 8,
                        Qt::Alignment rowAlignment = Qt::AlignLeft);
    ~FlowLayout() override;

    // Space between rows; the item spacing until set.
    void setRowSpacing(int spacing) { m_rowSpacing = spacing; }

    void addItem(QLayoutItem *item) override;
    int count() const override { return int(m_items.size()); }
    // value() gives null for an index out of range, which is how Qt's layout code finds the end of
    // the items.
    QLayoutItem *itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem *takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return arrange(QRect(0, 0, width, 0), true); }
    QSize minimumSize() const override;
    QSize sizeHint() const override { return minimumSize(); }
    void setGeometry(const QRect &rect) override;

private:
    int arrange(const QRect &rect, bool measureOnly) const;

    QList<QLayoutItem *> m_items;
    int m_spacing;
    // Negative means not set, and arrange() then uses m_spacing; 0 is a real value that puts rows
    // edge to edge.
    int m_rowSpacing = -1;
    Qt::Alignment m_rowAlignment;
};

} // namespace orvex

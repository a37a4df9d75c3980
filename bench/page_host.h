#pragma once

#include "core/ui/scroll_column.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QVBoxLayout>
#include <QWidget>

namespace orvex::bench {

// A shown window of the dashboard's size, the way the dashboard shows a page:
// the window and its backing store exist before the page is built, so a
// measurement counts the page's construction, layout and the first frame of
// what the window shows, and not the allocation of a new window or of an
// off-screen image of the whole page.
class PageHost
{
public:
    // Where the built widget goes: into a scroll column, as a page sits in
    // the dashboard's content, or straight into the window's content slot, as
    // the shell places the content itself.
    enum class Place { column, slot };

    explicit PageHost(QSize size = QSize(1280, 900))
    {
        m_window.resize(size);
        auto *layout = new QVBoxLayout(&m_window);
        layout->setContentsMargins(0, 0, 0, 0);
        m_slot = new QWidget(&m_window);
        auto *slotLayout = new QVBoxLayout(m_slot);
        slotLayout->setContentsMargins(0, 0, 0, 0);
        m_column = new ScrollColumn(m_slot);
        slotLayout->addWidget(m_column);
        layout->addWidget(m_slot);
        m_window.show();
        QApplication::processEvents();
        m_window.repaint();
    }

    QWidget *window() { return &m_window; }

    // The parent a widget built for `place` is given, so that placing it
    // does not move it to another parent.
    QWidget *parentFor(Place place) const
    {
        return place == Place::column ? m_column->column() : m_slot;
    }

    // Puts the widget in its place, lets the event loop lay it out and paints
    // the frame.
    void show(QWidget *widget, Place place = Place::column)
    {
        m_column->setVisible(place == Place::column);
        if (place == Place::column)
            m_column->columnLayout()->addWidget(widget);
        else
            m_slot->layout()->addWidget(widget);
        m_shown = widget;
        QApplication::processEvents();
        m_window.repaint();
    }

    void clear()
    {
        delete m_shown;
        m_shown = nullptr;
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // One iteration per widget built by `build(parent)`, timed from the start
    // of the build to the end of the first frame (report with UseManualTime).
    template<typename Build>
    void measure(benchmark::State &state, Build build, Place place = Place::column)
    {
        for (auto _ : state) {
            QElapsedTimer clock;
            clock.start();
            show(build(parentFor(place)), place);
            state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
            clear();
        }
    }

private:
    QWidget m_window;
    QWidget *m_slot = nullptr;
    ScrollColumn *m_column = nullptr;
    QWidget *m_shown = nullptr;
};

} // namespace orvex::bench

#pragma once

#include "ComponentSearch.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class Connection;

// Runs the main window's component searches one at a time while the window stays responsive.
//
// A search handles pending window events as it reads, so anything may happen in the middle of
// it. The rule is that the latest search wins and no two ever interleave:
// - a component search requested while one runs is queued; the running one is abandoned at its
//   next step and the queued one starts once it has unwound (never nested inside it);
// - a list loaded by anything else (another search mode, the refresh item) abandons the running
//   search and drops a queued one;
// - "图" is read when a search starts and again when its candidates are complete; if it changed
//   in between, the search runs again over the other table, so that `tmp` and the final join
//   always belong to the same kind of character.
// An abandoned search leaves `tmp` and the result list untouched: nothing is written before the
// candidates are complete, and no events are handled from then on.
//
// Threading: user-interface thread only. The connection must outlive the runner.
class ComponentSearchRunner : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        std::function<bool()> imageOnly;          // is "图" ticked now
        std::function<void(const QString&)> load; // the result-list loader
        std::function<void(const QString&)> fail; // the error box
        std::function<void()> handleEvents;       // handles the window's pending events
    };

    ComponentSearchRunner(Connection* connection, Hooks hooks, QObject* parent = nullptr);

    // Starts a search for a trimmed, non-empty text, or queues it behind the one that runs.
    void request(const QString& searchText);
    // The result list was loaded by something else: the running search, if any, gives way.
    void listReplaced();

    bool isRunning() const { return m_running; }
    // The text of the search that runs, or of the last one.
    QString runningText() const { return m_text; }
    const ComponentSearch& search() const { return m_search; }

    // Pending events are handled at the first step of a search and then whenever this many
    // milliseconds have passed since they were last handled, rather than after every row:
    // handling them costs microseconds each time, which over tens of thousands of rows would
    // outweigh the reading itself, while a few milliseconds are still too short to notice.
    // 0 handles them at every step.
    static constexpr int kDefaultEventIntervalMs = 10;
    void setEventInterval(int milliseconds) { m_eventIntervalMs = milliseconds; }

private:
    bool step();
    void runOne(const QString& searchText);

    ComponentSearch m_search;
    Hooks m_hooks;
    QElapsedTimer m_sinceEvents;
    int m_eventIntervalMs = kDefaultEventIntervalMs;
    bool m_running = false;
    bool m_loading = false;
    bool m_abandoned = false;
    std::optional<QString> m_queued;
    QString m_text;
};

#include "ComponentSearchRunner.h"

#include "DbError.h"

ComponentSearchRunner::ComponentSearchRunner(Connection* connection, Hooks hooks, QObject* parent)
    : QObject(parent), m_search(connection), m_hooks(std::move(hooks)) {}

void ComponentSearchRunner::request(const QString& searchText) {
    if (m_running) {
        // We are inside the running search's event handling: it gives way at its next step and
        // this one starts after it has returned.
        m_queued = searchText;
        m_abandoned = true;
        return;
    }
    // Cleared however the loop ends, so that a later request is never taken for a nested one.
    struct Running {
        bool& flag;
        explicit Running(bool& f) : flag(f) { flag = true; }
        ~Running() { flag = false; }
    } running(m_running);
    std::optional<QString> next = searchText;
    while (next) {
        m_queued.reset();
        m_abandoned = false;
        runOne(*next);
        next = m_queued;
    }
}

void ComponentSearchRunner::listReplaced() {
    if (!m_running || m_loading)
        return;
    m_abandoned = true;
    m_queued.reset();
}

bool ComponentSearchRunner::step() {
    if (!m_sinceEvents.isValid() || m_sinceEvents.elapsed() >= m_eventIntervalMs) {
        m_hooks.handleEvents();
        m_sinceEvents.start();
    }
    return !m_abandoned;
}

void ComponentSearchRunner::runOne(const QString& searchText) {
    m_text = searchText;
    try {
        bool imageOnly = false;
        std::optional<ComponentSearch::Candidates> found;
        do {
            imageOnly = m_hooks.imageOnly();
            m_sinceEvents.invalidate();
            found = m_search.candidates(searchText, imageOnly, [this] { return step(); });
            if (!found)
                return;
            // "图" changed while the rows were read: they belong to the other kind of character.
        } while (m_hooks.imageOnly() != imageOnly);

        m_search.writeScratch(*found);
        m_loading = true;
        m_hooks.load(ComponentSearch::finalStatement(imageOnly));
        m_loading = false;
    } catch (const DbError& error) {
        m_loading = false;
        m_hooks.fail(error.message());
    }
}

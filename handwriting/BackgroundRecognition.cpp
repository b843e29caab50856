/*
 * Keeps at most one classification running on a pool thread and at most one ink waiting. request()
 * parks ink while the watcher is busy, and onFinished() starts the parked ink before it emits, so
 * the watcher is already busy again when receivers run. m_runningIsCurrent decides whether a
 * finished answer is still wanted.
 */
#include "BackgroundRecognition.h"

#include <QtConcurrent>

BackgroundRecognition::BackgroundRecognition(Classify classify, QObject* parent)
    : QObject(parent), m_classify(std::move(classify)) {
    connect(&m_watcher, &QFutureWatcher<Candidates>::finished, this, &BackgroundRecognition::onFinished);
}

BackgroundRecognition::~BackgroundRecognition() {
    m_watcher.waitForFinished();
}

void BackgroundRecognition::request(const Ink& ink) {
    if (m_watcher.isRunning()) {
        m_waiting = ink;
        m_runningIsCurrent = false;
        return;
    }
    start(ink);
}

void BackgroundRecognition::cancel() {
    m_waiting.reset();
    m_runningIsCurrent = false;
}

void BackgroundRecognition::start(const Ink& ink) {
    m_runningIsCurrent = true;
    m_watcher.setFuture(QtConcurrent::run([classify = m_classify, ink] { return classify(ink); }));
}

void BackgroundRecognition::onFinished() {
    // Read before start() below sets the flag to true for the next run; reading it afterwards
    // would emit an answer that a newer request has replaced.
    const bool current = m_runningIsCurrent;
    const Candidates found = m_watcher.future().result();
    if (m_waiting) {
        const Ink next = *m_waiting;
        m_waiting.reset();
        start(next);
    }
    if (current)
        emit recognised(found);
}

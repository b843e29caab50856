#pragma once

#include "Candidate.h"
#include "Ink.h"

#include <QFutureWatcher>
#include <QObject>
#include <functional>
#include <optional>

// Runs recognition on a pool thread so that the window asking stays responsive however long
// one character takes. One character is recognised at a time; a request made meanwhile waits,
// and a newer one replaces it, so a fast writer never queues work: only the latest ink is
// answered, and an answer for ink that has changed since is dropped.
// Lifetime: the destructor waits for a recognition still running, so `classify` and what it
// uses must outlive this object.
// Threading: request(), cancel() and the signal on the thread that made the object; `classify`
// on a pool thread.
class BackgroundRecognition : public QObject {
    Q_OBJECT
public:
    using Classify = std::function<Candidates(const Ink&)>;

    explicit BackgroundRecognition(Classify classify, QObject* parent = nullptr);
    ~BackgroundRecognition() override;

    // Recognises `ink`, after the one running if any.
    void request(const Ink& ink);
    // Forgets the waiting request and the answer of the running one.
    void cancel();
    bool isBusy() const { return m_watcher.isRunning(); }

signals:
    // The candidates of the latest ink requested.
    void recognised(const Candidates& found);

private:
    void onFinished();
    void start(const Ink& ink);

    Classify m_classify;
    QFutureWatcher<Candidates> m_watcher;
    std::optional<Ink> m_waiting;
    bool m_runningIsCurrent = false;
};

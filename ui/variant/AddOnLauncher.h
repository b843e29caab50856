#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class QProcess;

// Keeps the variant add-on available, without ever blocking the interface: it asks whatever
// listens on the add-on's channel (ChannelPlace, a socket in the user's private runtime folder)
// to prove that it is our add-on (AddOnIdentity), starts the add-on from the program folder
// with --private when nothing listens, and stops the add-on it started when it is destroyed. A
// listener that cannot prove it is ours is never trusted, whether it was there first or came
// after our add-on failed to start.
//
//   Unknown ──ensureRunning──▶ Checking ──proof──▶ Ready
//                                  │ refused ──▶ Starting ──listens, proof──▶ Ready
//                                  │                  └──exits──▶ Checking (without starting)
//                                  ├ no proof ──▶ Foreign
//                                  └ refused, no start possible ──▶ Unavailable
//   (no private runtime folder, no secret) ──▶ Unavailable
//   Ready ──the add-on we started exits──▶ Unknown
//
// Every state may be left by ensureRunning, which checks again, except Ready with our own add-on
// still running, which nothing else can have replaced.
// Lifetime: a child of the variant window. Threading: user-interface thread.
class AddOnLauncher : public QObject {
    Q_OBJECT
public:
    enum class State { Unknown, Checking, Starting, Ready, Foreign, Unavailable };
    Q_ENUM(State)

    // programFolder ends in "/".
    explicit AddOnLauncher(const QString& programFolder, QObject* parent = nullptr);
    ~AddOnLauncher() override;

    // Starts a check (and, when nothing listens, the add-on), unless one is under way or our own
    // add-on is running and proved. The outcome arrives as stateChanged.
    void ensureRunning();

    State state() const { return m_state; }
    // Ready with our own add-on still running: its pages may be asked for at once.
    bool isReadyNow() const;
    // Whether an add-on that this object started is running.
    bool ownsRunningAddOn() const;
    qint64 processId() const;
    // Why the add-on is Unavailable, as a sentence for the user (a file name, the add-on's own
    // message).
    QString problem() const { return m_problem; }
    QString executable() const { return m_executable; }

signals:
    void stateChanged(AddOnLauncher::State state);

private:
    void check(bool startWhenNothingListens);
    void onCheckAnswered(bool refused, bool proved, bool startWhenNothingListens);
    void start();
    void onProcessOutput();
    void onProcessFinished();
    void setState(State state, const QString& problem = QString());
    void stop();

    QString m_executable;
    QString m_folder;
    QProcess* m_process = nullptr;
    State m_state = State::Unknown;
    QString m_problem;
    QString m_exitProblem;    // why the add-on we started ended before it listened
    QByteArray m_errorOutput; // the add-on's standard error, its last part
    bool m_listening = false; // the add-on we started said it listens
};

#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QPointer>
#include <QString>

class QLocalSocket;
class QWidget;

// One running instance per program folder. The first start in a folder holds a lock file and
// listens on a local socket; a later start in the same folder finds the lock taken, tells the
// running instance to bring its window to the front (and hands over the text it was started to
// look up, InstanceMessage), and gives up. Starts from different
// folders use different names and do not meet.
//
// Both names live in a runtime folder private to the user (PrivateRuntimeFolder) and are made
// from a hash of the folder's canonical path, so nothing of the path itself becomes a file
// name; a lock or socket there that is not the user's own is never obeyed. The lock names the
// holder's process: a lock left by a process that died is taken over, and so is a lock whose
// holder does not answer on the socket (its process id may have gone to another process).
// When the lock cannot be written at all (no private runtime folder), the start goes on on its own
// rather than not at all: a start never ends without a window unless a running one was raised.
// Threading: user-interface thread; the object lives as long as the instance runs.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(const QString& programFolder, QObject* parent = nullptr);
    ~SingleInstance() override;

    // False only when another process is the instance of its folder and has been asked to come
    // to the front, and to look `lookUp` up unless it is empty; true otherwise, normally with the
    // folder now held by this process.
    bool claim(const QString& lookUp = QString());

    // The window that a later start brings to the front.
    void setWindow(QWidget* window) { m_window = window; }

    QString lockFilePath() const { return m_lockPath; }
    QString serverName() const { return m_serverName; }

signals:
    // A later start in the same folder was started to look `text` up; emitted before the window
    // is raised.
    void lookUpRequested(const QString& text);
    // A later start in the same folder asked for the window; emitted after it was raised.
    void activationRequested();

private:
    void onNewConnection();
    void readRequest(QLocalSocket* socket);
    bool askRunningInstance(const QByteArray& request);
    void listen();
    void bringWindowToFront();

    QString m_lockPath;
    QString m_serverName;
    QLockFile m_lock;
    QLocalServer m_server;
    QPointer<QWidget> m_window;
};

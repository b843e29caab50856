#pragma once

#include <QObject>
#include <QString>

class QProcess;

// Starts the variant add-on from the program folder when nothing answers on its port, and
// stops the add-on it started when it is destroyed. Whatever else answers on the port (an
// add-on already running, another program) is left alone and used as it is.
// The add-on also ends with the program if the program dies without destroying this object.
// Lifetime: owned by the variant window. Threading: user-interface thread.
class AddOnLauncher : public QObject {
    Q_OBJECT
public:
    // programFolder ends in "/".
    explicit AddOnLauncher(const QString& programFolder, QObject* parent = nullptr);
    ~AddOnLauncher() override;

    // Probes the port without waiting; starts the add-on if the probe is refused. A probe or a
    // start still under way makes this do nothing.
    void ensureRunning();
    // Whether an add-on that this object started is running.
    bool ownsRunningAddOn() const;
    QString executable() const { return m_executable; }

signals:
    // The probe is answered: something listens on the port (not raised for a started add-on).
    void portAnswered();
    // The add-on was started (its process runs; it listens shortly after).
    void addOnStarted();

private:
    void start();
    void stop();

    QString m_executable;
    QString m_folder;
    QProcess* m_process = nullptr;
    bool m_probing = false;
};

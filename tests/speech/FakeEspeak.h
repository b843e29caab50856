#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// A stand-in espeak-ng put first on PATH for as long as it lives: it records each call in a file,
// answers --version with a small data folder of its own, and "speaks" (sleeps) until it is killed
// or $FAKE_SECONDS (default 30) have passed. Without the data folder ($FAKE_DATA unset) it names
// none. The previous PATH comes back when it goes.
class FakeEspeak {
public:
    explicit FakeEspeak(const QString& folder);
    ~FakeEspeak();
    FakeEspeak(const FakeEspeak&) = delete;
    FakeEspeak& operator=(const FakeEspeak&) = delete;

    bool isValid() const { return m_valid; }
    // One entry per call: its process id first, then its arguments.
    QList<QStringList> calls() const;
    static bool running(const QString& pid);
    // PATH without the stand-in or any other espeak-ng: only the stand-in's data folder.
    void hide() const;

private:
    QString m_folder;
    QByteArray m_oldPath;
    bool m_valid = false;
};

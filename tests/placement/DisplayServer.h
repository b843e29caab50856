#pragma once

#include <QString>
#include <sys/types.h>

// A private X display for one test process: Xvfb on a display number it picks itself, and
// optionally the openbox window manager on it. Both are ended with the object, and die with
// the test process if it is killed first.
class DisplayServer {
public:
    DisplayServer() = default;
    ~DisplayServer();
    DisplayServer(const DisplayServer&) = delete;
    DisplayServer& operator=(const DisplayServer&) = delete;

    // Starts Xvfb (1600x1000, or QINGWU_TEST_SCREEN="WxH") and points DISPLAY at it. False,
    // with the reason in error(), when it cannot.
    bool start();
    // Starts openbox on the display and waits until it manages windows.
    bool startWindowManager();

    QString display() const { return m_display; }
    QString error() const { return m_error; }

private:
    pid_t m_xvfb = -1;
    pid_t m_windowManager = -1;
    QString m_display;
    QString m_error;
};

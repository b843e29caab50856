#pragma once

#include <QIODevice>

// Standard input as a device whose read() returns what one read of the descriptor gives. A
// file opened on the descriptor would wait until its whole request is filled, or (on a stream)
// stop a line at a NUL byte; a caller writing one line and waiting for its answer needs
// neither.
// Threading: one thread.
class StandardInput : public QIODevice {
public:
    bool open() { return QIODevice::open(QIODevice::ReadOnly | QIODevice::Unbuffered); }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }
};

#include "StandardInput.h"

#include <cerrno>
#include <unistd.h>

qint64 StandardInput::readData(char* data, qint64 maxSize) {
    ssize_t got;
    do {
        got = ::read(STDIN_FILENO, data, size_t(maxSize));
    } while (got < 0 && errno == EINTR);
    // 0 is the end of the input; the device reports it as the end.
    return got > 0 ? qint64(got) : -1;
}

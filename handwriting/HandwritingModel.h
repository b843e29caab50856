#pragma once

#include "Candidate.h"
#include "Ink.h"

#include <QString>
#include <memory>

namespace zinnia {
class Recognizer;
}

// One model file of the zinnia recogniser, opened once and read by classify().
// Error policy: open() returns false and keeps the reason in error(): the layout is checked
// before the library reads it, then the library's own message; classify() on
// a model that is not open, or on an empty character, gives an empty list.
// Threading: open() before any classify(); classify() may then be called from any one thread
// at a time.
class HandwritingModel {
public:
    HandwritingModel();
    ~HandwritingModel();
    HandwritingModel(const HandwritingModel&) = delete;
    HandwritingModel& operator=(const HandwritingModel&) = delete;

    bool open(const QString& path);
    // A model held in memory, which must stay there, unchanged, while this object lives.
    // `name` is for messages.
    bool openData(const char* data, size_t size, const QString& name);
    bool isOpen() const { return m_open; }
    QString error() const { return m_error; }
    // The number of characters the model knows.
    int size() const;

    // The `count` best characters for `ink`, best first, its points taken as they are.
    Candidates classify(const Ink& ink, int count) const;

private:
    struct Deleter {
        void operator()(zinnia::Recognizer* recognizer) const;
    };
    std::unique_ptr<zinnia::Recognizer, Deleter> m_recognizer;
    bool m_open = false;
    QString m_error;
};

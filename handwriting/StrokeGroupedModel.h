#pragma once

#include "Candidate.h"
#include "HandwritingModel.h"
#include "Ink.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <map>
#include <memory>
#include <vector>

// The recogniser's model: one zinnia model per stroke count, in one file. A character drawn
// with n strokes is compared with the characters of n - 1, n and n + 1 strokes only, the
// neighbourhood each character was trained against (a stroke run together or broken in two is
// still found); beyond the counts the model has, the nearest count is asked. The models' scores
// share one scale, so their answers are merged by score.
//
// The file: the line "qingwu-handwriting-model 1", then for each stroke count a line
// "<strokes> <bytes>" followed by that many bytes of a zinnia binary model.
// Error policy: open() returns false and error() says why; classify() on a model that is not
// open gives an empty list.
// Threading: open() first; then classify() from one thread at a time.
class StrokeGroupedModel {
public:
    static constexpr char kMagic[] = "qingwu-handwriting-model 1";

    bool open(const QString& path);
    bool isOpen() const { return !m_groups.empty(); }
    QString error() const { return m_error; }
    // All characters of all groups.
    int size() const { return m_size; }

    Candidates classify(const Ink& ink, int count) const;

    // Lays out the file for the trainer.
    class Writer {
    public:
        void add(int strokes, const QByteArray& zinniaModel) { m_groups.emplace_back(strokes, zinniaModel); }
        bool write(const QString& path, QString* error) const;

    private:
        std::vector<std::pair<int, QByteArray>> m_groups;
    };

private:
    QFile m_file; // mapped while the models are open
    std::map<int, std::unique_ptr<HandwritingModel>> m_groups;
    QString m_error;
    int m_size = 0;
};

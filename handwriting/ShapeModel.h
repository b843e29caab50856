#pragma once

#include "Candidate.h"
#include "DirectionFeatures.h"
#include "Ink.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

// The recogniser's second model, which looks at the drawn picture only (DirectionFeatures), so
// that any stroke order, strokes run together and strokes drawn backwards are recognised. The
// features are centred and projected onto the few directions that best tell characters apart
// (trained by linear discriminant analysis, in which each character's copies spread about
// equally in every direction); a character scores by its squared distance from the mean of its
// training copies there.
//
// The file, little-endian: the line "qingwu-shape-model 1", then four uint32 (features, which
// must be DirectionFeatures::kSize; dimensions; characters; bytes of the character list), then
// float32 centre[features], float32 projection[dimensions][features], float32
// scale[dimensions], int8 means[characters][dimensions] (a mean is scale × value), and the
// characters in UTF-8, each followed by a line feed. Nothing may follow.
// Error policy: open() checks every count against the file's size and returns false with a
// reason in error(); classify() on a model that is not open gives an empty list.
// Threading: open() first; then classify() from any number of threads.
class ShapeModel {
public:
    static constexpr char kMagic[] = "qingwu-shape-model 1";

    bool open(const QString& path);
    // `name` is for messages.
    bool openData(const QByteArray& data, const QString& name);
    bool isOpen() const { return !m_characters.isEmpty(); }
    QString error() const { return m_error; }
    int size() const { return int(m_characters.size()); }
    int dimensions() const { return m_dimensions; }

    // The `count` nearest characters to `framedInk` (placed by InkFrame), best first; a score is
    // minus half the squared distance.
    Candidates classify(const Ink& framedInk, int count) const;

    // The trainer's side: lays out a file from float class means, quantised per dimension.
    struct Trained {
        std::vector<float> centre;                  // features
        std::vector<std::vector<float>> projection; // dimensions × features
        QStringList characters;
        std::vector<std::vector<float>> means; // characters × dimensions
    };
    static QByteArray serialise(const Trained& trained);

private:
    QStringList m_characters;
    int m_dimensions = 0;
    std::vector<float> m_centre, m_projection; // projection row by row
    std::vector<float> m_means;                // dequantised, character by character
    std::vector<float> m_meanNorms;            // squared length of each mean
    QString m_error;
};

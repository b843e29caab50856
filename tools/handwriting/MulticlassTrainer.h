#pragma once

#include <QString>
#include <QVector>
#include <cstdint>
#include <utility>
#include <vector>

// Trains one linear scorer per character, as the zinnia recogniser scores them: bias + the sum
// of weight × feature. The training is passive-aggressive and multi-class: each sample pushes
// its own character's score above the best-scoring other character by a margin, and the
// weights are averaged over all steps. Its rivals are only the characters of one stroke more,
// the same, or one fewer: strokes are what tell most characters apart, this keeps the cost to a
// few minutes for all characters, and the recogniser asks the same neighbourhood (see
// StrokeGroupedModel). Samples of each character are added before training.
class MulticlassTrainer {
public:
    using Sparse = std::vector<std::pair<int, float>>; // (feature index, value), index 0 is the bias

    // `strokeCounts[c]` of every character c, in any order.
    MulticlassTrainer(QStringList characters, QVector<int> strokeCounts);

    void addSample(int character, const Sparse& features);
    int sampleCount() const { return int(m_samples.size()); }
    int featureCount() const { return int(m_featureIds.size()); }

    // `epochs` passes over the samples in an order fixed by `seed`; `progress` is told after
    // each pass the share of samples that were already right by the margin.
    void train(int epochs, std::uint32_t seed, void (*progress)(int epoch, double separated) = nullptr);

    // The model of the characters of `strokes` strokes, in zinnia's text form: one line per
    // character, "<character> <bias> <index>:<weight> …". Empty when there is none.
    QByteArray textModel(int strokes) const;
    int maxStrokes() const;

private:
    struct Sample {
        int character;
        std::vector<std::pair<int, float>> features; // compact ids
        float norm2;
    };
    int compactId(int index);

    QStringList m_characters;
    QVector<int> m_strokes;
    // Characters sorted by stroke count; m_order[i] is a character, m_position its inverse.
    std::vector<int> m_order, m_position;
    // First position of each stroke count (m_first[s] .. m_first[s + 1]).
    std::vector<int> m_first;
    std::vector<int> m_featureIds;     // compact id → zinnia index
    std::vector<int> m_compactOfIndex; // zinnia index → compact id + 1 (0: not seen yet)
    std::vector<Sample> m_samples;
    // Weights by compact feature id, then by character position: one feature's weights for
    // neighbouring stroke counts lie side by side.
    std::vector<std::vector<float>> m_weights, m_updates;
    double m_steps = 0;
};

#pragma once

#include "DirectionFeatures.h"
#include "ShapeModel.h"

#include <QStringList>
#include <vector>

// Fits the shape model (see ShapeModel) by linear discriminant analysis: from the samples'
// direction features it gathers each character's sum and the scatter of all samples, then
// finds the `dimensions` directions along which the characters' means lie farthest apart
// measured against how each character's copies spread, scaled so that this spread is one in
// every direction. Samples are folded in as they come; memory is the characters' sums and one
// features × features matrix.
class ShapeTrainer {
public:
    explicit ShapeTrainer(QStringList characters);

    void addSample(int character, const DirectionFeatures::Vector& features);
    long long sampleCount() const { return m_samples; }

    // `regularisation`: the share of the mean within-character variance added to every
    // direction, so that directions no copy varies in are not trusted without end.
    ShapeModel::Trained train(int dimensions, double regularisation);

private:
    void flush();

    QStringList m_characters;
    std::vector<double> m_sums; // characters × features
    std::vector<long long> m_counts;
    std::vector<double> m_scatter; // features × features, sum of x xᵀ
    std::vector<float> m_batch;    // samples waiting to be folded into m_scatter
    int m_batched = 0;
    long long m_samples = 0;
};

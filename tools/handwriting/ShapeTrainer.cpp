/*
 * Fits a linear discriminant projection for DirectionFeatures vectors. addSample adds each sample
 * to its character's sum and count and buffers the raw vector. flush folds a full buffer into the
 * lower triangle of the total scatter Σxxᵀ. train flushes what is left and derives the
 * within-character and between-character covariances from these sums. It then solves the
 * generalized eigenproblem and returns the leading directions, the overall mean and each
 * character's mean in the projected space.
 */
#include "ShapeTrainer.h"

#include <Eigen/Dense>
#include <algorithm>

namespace {
constexpr int kF = DirectionFeatures::kSize;
constexpr int kBatch = 2048;
} // namespace

ShapeTrainer::ShapeTrainer(QStringList characters)
    : m_characters(std::move(characters)), m_sums(size_t(m_characters.size()) * kF, 0.0),
      m_counts(size_t(m_characters.size()), 0), m_scatter(size_t(kF) * kF, 0.0),
      m_batch(size_t(kBatch) * kF) {}

void ShapeTrainer::addSample(int character, const DirectionFeatures::Vector& features) {
    double* sum = &m_sums[size_t(character) * kF];
    for (int f = 0; f < kF; ++f)
        sum[f] += features[size_t(f)];
    ++m_counts[size_t(character)];
    ++m_samples;
    std::copy(features.begin(), features.end(), m_batch.begin() + size_t(m_batched) * kF);
    // The buffer is folded in every 2048 samples; train folds in the rest.
    if (++m_batched == kBatch)
        flush();
}

void ShapeTrainer::flush() {
    if (m_batched == 0)
        return;
    // One matrix product per batch rather than one outer product per sample.
    const Eigen::MatrixXd batch =
        Eigen::Map<const Eigen::MatrixXf>(m_batch.data(), kF, m_batched).cast<double>();
    Eigen::Map<Eigen::MatrixXd> scatter(m_scatter.data(), kF, kF);
    // rankUpdate adds batch · batchᵀ, but only to the lower triangle; every read goes through
    // selfadjointView<Lower> to fill in the upper half.
    scatter.selfadjointView<Eigen::Lower>().rankUpdate(batch);
    m_batched = 0;
}

ShapeModel::Trained ShapeTrainer::train(int dimensions, double regularisation) {
    flush();
    Eigen::Map<Eigen::MatrixXd> raw(m_scatter.data(), kF, kF);
    const Eigen::MatrixXd total = raw.selfadjointView<Eigen::Lower>();
    const double n = double(m_samples);
    Eigen::VectorXd mean = Eigen::VectorXd::Zero(kF);
    Eigen::MatrixXd scaledMeans(m_characters.size(), kF); // √n_c · μ_c, one row per character
    std::vector<Eigen::VectorXd> classMeans;
    for (int c = 0; c < m_characters.size(); ++c) {
        const Eigen::Map<const Eigen::VectorXd> sum(&m_sums[size_t(c) * kF], kF);
        // A character with no samples is counted as 1 to avoid dividing by zero; its sum is zero,
        // so its mean is the zero vector.
        const double count = double(std::max<long long>(1, m_counts[size_t(c)]));
        mean += sum;
        classMeans.push_back(sum / count);
        scaledMeans.row(c) = (sum / std::sqrt(count)).transpose();
    }
    mean /= n;
    const Eigen::MatrixXd meansScatter = scaledMeans.transpose() * scaledMeans; // Σ n_c μ_c μ_cᵀ
    // Within-character covariance is (Σxxᵀ − Σ n_c μ_c μ_cᵀ) / n; between-character covariance is
    // Σ n_c μ_c μ_cᵀ / n − μμᵀ.
    Eigen::MatrixXd within = (total - meansScatter) / n;
    const Eigen::MatrixXd between = (meansScatter - n * mean * mean.transpose()) / n;
    // The ridge is scaled by the average diagonal, so `regularisation` is a share of the typical
    // variance rather than an absolute amount.
    within += regularisation * within.diagonal().mean() * Eigen::MatrixXd::Identity(kF, kF);
    // Eigenvectors come back with vᵀ·within·v = 1, so the copies spread by one in each direction.
    Eigen::GeneralizedSelfAdjointEigenSolver<Eigen::MatrixXd> solver(between, within);
    const Eigen::MatrixXd& vectors = solver.eigenvectors(); // ascending eigenvalues
    dimensions = std::min(dimensions, kF);

    ShapeModel::Trained trained;
    trained.characters = m_characters;
    trained.centre.assign(mean.data(), mean.data() + kF);
    for (int d = 0; d < dimensions; ++d) {
        // The largest eigenvalues come last, so column kF − 1 − d is the d-th most separating
        // direction.
        const Eigen::VectorXd v = vectors.col(kF - 1 - d);
        trained.projection.emplace_back(v.data(), v.data() + kF);
    }
    for (int c = 0; c < m_characters.size(); ++c) {
        std::vector<float> projected(static_cast<size_t>(dimensions));
        for (int d = 0; d < dimensions; ++d)
            projected[size_t(d)] = float(vectors.col(kF - 1 - d).dot(classMeans[size_t(c)] - mean));
        trained.means.push_back(std::move(projected));
    }
    return trained;
}

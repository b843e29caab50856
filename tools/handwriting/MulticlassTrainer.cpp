/*
 * Trains one linear scorer per character. It orders the characters by stroke count and stores each
 * sample's features under compact ids. It then trains averaged passive-aggressive weights and
 * writes them as zinnia text models, one per stroke count. Samples must be added before train,
 * which sizes its weight tables from the feature ids seen so far. textModel reads the averaged
 * weights that train leaves behind. m_first maps a stroke count to a range of positions;
 * training's window of rivals and textModel's output both use these ranges.
 */
#include "MulticlassTrainer.h"

#include <algorithm>
#include <numeric>
#include <random>

MulticlassTrainer::MulticlassTrainer(QStringList characters, QVector<int> strokeCounts)
    : m_characters(std::move(characters)), m_strokes(std::move(strokeCounts)) {
    const int n = int(m_characters.size());
    m_order.resize(n);
    std::iota(m_order.begin(), m_order.end(), 0);
    // The sort is stable, so characters with the same stroke count keep their input order.
    std::stable_sort(m_order.begin(), m_order.end(),
                     [this](int a, int b) { return m_strokes[a] < m_strokes[b]; });
    m_position.resize(n);
    for (int i = 0; i < n; ++i)
        m_position[m_order[i]] = i;
    const int top = maxStrokes();
    // The size is top + 2, so m_first[s + 1] exists even for s = top; the value n means past the
    // end.
    m_first.assign(top + 2, n);
    // Walking backwards leaves each stroke count with its smallest position.
    for (int i = n - 1; i >= 0; --i)
        m_first[m_strokes[m_order[i]]] = i;
    // A stroke count no character has starts where the next one does.
    for (int s = top; s >= 0; --s)
        m_first[s] = std::min(m_first[s], m_first[s + 1]);
}

int MulticlassTrainer::maxStrokes() const {
    return m_strokes.isEmpty() ? 0 : *std::max_element(m_strokes.begin(), m_strokes.end());
}

int MulticlassTrainer::compactId(int index) {
    // Grows the table to cover the index; the new entries are 0, which means not seen yet.
    if (index >= int(m_compactOfIndex.size()))
        m_compactOfIndex.resize(index + 1, 0);
    int& id = m_compactOfIndex[index];
    if (id == 0) {
        m_featureIds.push_back(index);
        // Stored as id + 1 so that 0 can still mean unseen; the first index seen gets compact id
        // 0.
        id = int(m_featureIds.size());
    }
    return id - 1;
}

void MulticlassTrainer::addSample(int character, const Sparse& features) {
    Sample sample{character, {}, 0};
    sample.features.reserve(features.size());
    for (const auto& [index, value] : features) {
        // Features with negative indices are dropped.
        if (index < 0)
            continue;
        sample.features.push_back({compactId(index), value});
        sample.norm2 += value * value;
    }
    m_samples.push_back(std::move(sample));
}

void MulticlassTrainer::train(int epochs, std::uint32_t seed, void (*progress)(int, double)) {
    const int n = int(m_characters.size());
    m_weights.assign(m_featureIds.size(), std::vector<float>(n, 0.0f));
    m_updates.assign(m_featureIds.size(), std::vector<float>(n, 0.0f));
    std::vector<int> order(m_samples.size());
    std::iota(order.begin(), order.end(), 0);
    std::mt19937 engine(seed);
    std::vector<float> scores(n);
    const int top = maxStrokes();
    for (int epoch = 1; epoch <= epochs; ++epoch) {
        std::shuffle(order.begin(), order.end(), engine);
        int separated = 0;
        for (int sampleIndex : order) {
            const Sample& sample = m_samples[sampleIndex];
            const int strokes = m_strokes[sample.character];
            // The window covers stroke counts strokes − 1 to strokes + 1, with the ends clamped to
            // the table. Example: for a 5-stroke sample it runs from m_first[4] to m_first[7], the
            // characters of 4, 5 and 6 strokes.
            const int begin = m_first[std::max(0, strokes - 1)];
            const int end = m_first[std::min(top + 1, strokes + 2)];
            std::fill(scores.begin() + begin, scores.begin() + end, 0.0f);
            for (const auto& [id, value] : sample.features) {
                const float* w = m_weights[id].data();
                for (int i = begin; i < end; ++i)
                    scores[i] += w[i] * value;
            }
            const int own = m_position[sample.character];
            int rival = -1;
            for (int i = begin; i < end; ++i) {
                if (i != own && (rival < 0 || scores[i] > scores[rival]))
                    rival = i;
            }
            m_steps += 1;
            // A character alone in its window has no rival, so its sample changes nothing beyond
            // the step count.
            if (rival < 0)
                continue;
            // A hinge loss with margin 1: the sample is separated once its own score beats the
            // best rival by at least 1.
            const float loss = 1.0f - (scores[own] - scores[rival]);
            if (loss <= 0) {
                ++separated;
                continue;
            }
            // Passive-aggressive step (PA-I, aggressiveness 1): the smallest change that meets
            // the margin, capped.
            const float tau = std::min(1.0f, loss / (2 * sample.norm2 + 1e-6f));
            // Weighting each change by its step number lets the average over all steps be
            // recovered at the end, without storing one weight table per step.
            const float tauSteps = float(tau * m_steps);
            for (const auto& [id, value] : sample.features) {
                m_weights[id][own] += tau * value;
                m_weights[id][rival] -= tau * value;
                m_updates[id][own] += tauSteps * value;
                m_updates[id][rival] -= tauSteps * value;
            }
        }
        if (progress)
            progress(epoch, double(separated) / double(std::max<size_t>(1, m_samples.size())));
    }
    // The average of the weights over all steps: w - (sum of step × update) / steps.
    for (size_t id = 0; id < m_weights.size(); ++id) {
        for (int i = 0; i < n; ++i)
            m_weights[id][i] -= float(m_updates[id][i] / m_steps);
    }
    m_updates.clear();
}

QByteArray MulticlassTrainer::textModel(int strokes) const {
    QByteArray text;
    if (strokes < 0 || strokes > maxStrokes())
        return text;
    // Feature ids in zinnia's index order, as its model lines list them.
    std::vector<int> ids(m_featureIds.size());
    std::iota(ids.begin(), ids.end(), 0);
    // Lists compact ids in rising zinnia index, the order in which the model lines write them.
    std::sort(ids.begin(), ids.end(), [this](int a, int b) { return m_featureIds[a] < m_featureIds[b]; });
    // The characters with `strokes` strokes occupy positions m_first[strokes] to m_first[strokes +
    // 1]; an empty range gives empty text.
    for (int i = m_first[strokes]; i < m_first[strokes + 1]; ++i) {
        float bias = 0;
        QByteArray line;
        for (int id : ids) {
            const float w = m_weights[id][i];
            // Index 0 is the bias, written after the character rather than as an index:weight
            // pair.
            if (m_featureIds[id] == 0) {
                bias = w;
                continue;
            }
            // Zero weights are left out of the line.
            if (w != 0.0f)
                line += ' ' + QByteArray::number(m_featureIds[id]) + ':' + QByteArray::number(w, 'g', 6);
        }
        text += m_characters[m_order[i]].toUtf8() + ' ' + QByteArray::number(bias, 'g', 6) + line + '\n';
    }
    return text;
}

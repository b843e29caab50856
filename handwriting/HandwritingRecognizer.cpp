/*
 * Opens both models once, on an async thread. Every other call that needs them waits on the shared
 * future, and m_mutex guards the models and m_ok between the loader and callers. classify() bounds
 * the ink, frames it, asks both models for a deeper list than requested, and merges the two lists
 * down to `count`.
 */
#include "HandwritingRecognizer.h"

#include "CandidateMerger.h"
#include "InkBounds.h"
#include "InkFrame.h"
#include "ShapeModel.h"
#include "StrokeGroupedModel.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <algorithm>

HandwritingRecognizer::HandwritingRecognizer(const QString& modelPath, QObject* parent)
    : QObject(parent), m_modelPath(modelPath), m_model(std::make_unique<StrokeGroupedModel>()),
      m_shape(std::make_unique<ShapeModel>()) {}

HandwritingRecognizer::~HandwritingRecognizer() {
    // Without a started load the future is empty, and waiting on it is undefined, hence the
    // valid() check.
    if (m_loaded.valid())
        m_loaded.wait();
}

QString HandwritingRecognizer::defaultModelPath() {
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("handwriting/medians.model"));
}

void HandwritingRecognizer::startLoading() {
    // call_once makes repeated calls, or calls racing from several threads, start exactly one
    // load.
    std::call_once(m_started,
                   [this] { m_loaded = std::async(std::launch::async, [this] { load(); }).share(); });
}

void HandwritingRecognizer::load() {
    bool ok = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The shape model is opened only if the stroke model opened, from shape.model in the same
        // folder. error() follows the same order and reports the shape model's message only when
        // the stroke model is open.
        ok = m_model->open(m_modelPath) &&
             m_shape->open(QFileInfo(m_modelPath).dir().filePath(QStringLiteral("shape.model")));
        m_ok = ok;
    }
    // Emitted after the lock is released, so a directly connected receiver can call error() or
    // size() without locking the mutex twice on one thread.
    emit modelReady(ok);
}

bool HandwritingRecognizer::isReady() const {
    // False before startLoading(), because an empty future has no status to ask.
    return m_loaded.valid() && m_loaded.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

bool HandwritingRecognizer::waitForModel() {
    startLoading();
    m_loaded.wait();
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_ok;
}

QString HandwritingRecognizer::error() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_model->isOpen() ? m_shape->error() : m_model->error();
}

int HandwritingRecognizer::size() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_model->size();
}

Candidates HandwritingRecognizer::classify(const Ink& ink, int count) {
    if (!waitForModel())
        return {};
    // Bounded before anything walks the points, so that time and memory per character are too.
    const Ink framed = InkFrame::framed(InkBounds::bounded(ink));
    std::lock_guard<std::mutex> lock(m_mutex);
    // Each model's list reaches deeper than the answer, so that a character the other model
    // ranks well but this one only fairly still gets both its scores.
    const int deeper = std::max(count, kMergeDepth);
    return CandidateMerger::merged(m_model->classify(framed, deeper), m_shape->classify(framed, deeper),
                                   count);
}

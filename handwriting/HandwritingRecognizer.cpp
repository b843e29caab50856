#include "HandwritingRecognizer.h"

#include "InkBounds.h"
#include "InkFrame.h"
#include "StrokeGroupedModel.h"

#include <QCoreApplication>
#include <QDir>

HandwritingRecognizer::HandwritingRecognizer(const QString& modelPath, QObject* parent)
    : QObject(parent), m_modelPath(modelPath), m_model(std::make_unique<StrokeGroupedModel>()) {}

HandwritingRecognizer::~HandwritingRecognizer() {
    if (m_loaded.valid())
        m_loaded.wait();
}

QString HandwritingRecognizer::defaultModelPath() {
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("handwriting/medians.model"));
}

void HandwritingRecognizer::startLoading() {
    std::call_once(m_started,
                   [this] { m_loaded = std::async(std::launch::async, [this] { load(); }).share(); });
}

void HandwritingRecognizer::load() {
    bool ok = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        ok = m_model->open(m_modelPath);
        m_ok = ok;
    }
    emit modelReady(ok);
}

bool HandwritingRecognizer::isReady() const {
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
    return m_model->error();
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
    return m_model->classify(framed, count);
}

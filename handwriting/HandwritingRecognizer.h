#pragma once

#include "Candidate.h"
#include "Ink.h"

#include <QObject>
#include <QString>
#include <future>
#include <memory>
#include <mutex>

class ShapeModel;
class StrokeGroupedModel;

// Recognises a drawn character with the two models trained on the stroke medians: the
// stroke-by-stroke model, and the shape model beside it (shape.model in the same folder), which
// does not care for stroke order or count; their answers are merged (CandidateMerger). The
// models are opened once, on a thread of its own, the first time startLoading() or classify() is called,
// so that a window can open at once and draw while the file is mapped.
// Error policy: a model that cannot be opened gives empty answers; error() says why.
// Threading: any thread may call these; modelReady() is emitted on the loading thread (a
// receiver in another thread gets it queued). classify() calls are serialised.
class HandwritingRecognizer : public QObject {
    Q_OBJECT
public:
    explicit HandwritingRecognizer(const QString& modelPath, QObject* parent = nullptr);
    // Waits for a load still running: it cannot be cut short, and it is quick.
    ~HandwritingRecognizer() override;

    // The model beside the program: <program folder>/handwriting/medians.model.
    static QString defaultModelPath();

    // Starts opening the model in the background, once; later calls do nothing.
    void startLoading();
    bool isReady() const;
    // Blocks until the model is open or has failed; true when it can be used.
    bool waitForModel();
    QString error() const;
    // The number of characters the model knows (0 before it is open).
    int size() const;

    // The `count` best characters for `ink`, best first. The character is first placed in the
    // models' frame, so where and how large it was drawn on the canvas does not matter. Waits
    // for the model when it is still loading.
    Candidates classify(const Ink& ink, int count = 10);

signals:
    void modelReady(bool ok);

private:
    static constexpr int kMergeDepth = 30;

    void load();

    const QString m_modelPath;
    std::unique_ptr<StrokeGroupedModel> m_model;
    std::unique_ptr<ShapeModel> m_shape;
    std::once_flag m_started;
    std::shared_future<void> m_loaded;
    mutable std::mutex m_mutex;
    bool m_ok = false;
};

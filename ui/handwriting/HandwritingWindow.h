#pragma once

#include "Candidate.h"

#include <QVector>
#include <QWidget>
#include <memory>

class BackgroundRecognition;
class HandwritingCanvas;
class HandwritingRecognizer;
class QLabel;
class QPushButton;
class QToolButton;

// The 手写 window: a pad to draw a character on, the candidates after every stroke, and 撤销
// (Ctrl+Z, Backspace) and 清除 (Delete). Choosing a candidate (a click, or its number key: 1 to
// 9, then 0 for the tenth) says which character the reader meant, clears the pad and leaves
// the window open for the next one. Esc or
// closing only hides it, so it reopens where the reader left it.
// Threading: user-interface thread; the recogniser opens its model, and recognises, on threads
// of its own.
class HandwritingWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCandidateCount = 10;

    // `modelPath`: the recogniser's model file; it is opened the first time the window shows.
    explicit HandwritingWindow(const QString& modelPath, QWidget* parent = nullptr);
    ~HandwritingWindow() override;

    HandwritingCanvas* canvas() const { return m_canvas; }
    // The candidates shown, best first.
    QStringList candidates() const;
    QToolButton* candidateButton(int index) const { return m_candidateButtons.value(index); }

signals:
    void characterChosen(const QString& character);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void onInkChanged();
    void onModelReady(bool ok);
    void onCandidateClicked(int index);
    void showCandidates(const Candidates& found);

    HandwritingRecognizer* m_recognizer = nullptr;
    // Destroyed before the child recogniser it calls.
    std::unique_ptr<BackgroundRecognition> m_recognition;
    HandwritingCanvas* m_canvas = nullptr;
    QVector<QToolButton*> m_candidateButtons;
    QPushButton* m_undoButton = nullptr;
    QPushButton* m_clearButton = nullptr;
    QLabel* m_statusLabel = nullptr;
};

/*
 * Assembles the handwriting window around a pad, ten candidate buttons and undo and clear buttons,
 * and ties them to the recogniser. Each ink change goes to onInkChanged, which either empties the
 * candidates or hands the ink to BackgroundRecognition, whose results return through
 * showCandidates. Loading starts from showEvent, and strokes drawn before the model is ready are
 * recognised from onModelReady. A chosen candidate is emitted and the pad cleared, which runs the
 * same ink-changed path.
 */
#include "HandwritingWindow.h"

#include "BackgroundRecognition.h"
#include "FontFallback.h"
#include "HandwritingCanvas.h"
#include "HandwritingRecognizer.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Candidates are shown in the program's face for characters; rare ones it lacks are drawn by
// whichever installed face has them.
QFont candidateFace() {
    QFont f(QStringLiteral("KaiXinSong"));
    f.setPixelSize(26);
    return f;
}
} // namespace

HandwritingWindow::HandwritingWindow(const QString& modelPath, QWidget* parent)
    : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("HandwritingWindow"));
    setWindowTitle(QStringLiteral("手写"));
    m_recognizer = new HandwritingRecognizer(modelPath, this);
    connect(m_recognizer, &HandwritingRecognizer::modelReady, this, &HandwritingWindow::onModelReady);
    // Each request classifies the ink into at most kCandidateCount candidates; results arrive
    // through the recognised signal.
    m_recognition = std::make_unique<BackgroundRecognition>(
        [recognizer = m_recognizer](const Ink& ink) { return recognizer->classify(ink, kCandidateCount); });
    connect(m_recognition.get(), &BackgroundRecognition::recognised, this,
            &HandwritingWindow::showCandidates);

    m_canvas = new HandwritingCanvas(this);
    m_canvas->setObjectName(QStringLiteral("handwritingCanvas"));
    connect(m_canvas, &HandwritingCanvas::inkChanged, this, &HandwritingWindow::onInkChanged);

    auto* candidateRow = new QGridLayout;
    candidateRow->setSpacing(2);
    for (int i = 0; i < kCandidateCount; ++i) {
        auto* button = new QToolButton(this);
        button->setObjectName(QStringLiteral("candidate%1").arg(i + 1));
        button->setFixedSize(44, 44);
        button->setEnabled(false);
        button->setFocusPolicy(Qt::NoFocus);
        // The tenth button's tip reads 0, the key that keyPressEvent maps to index 9.
        button->setToolTip(QStringLiteral("按 %1 键").arg((i + 1) % 10));
        connect(button, &QToolButton::clicked, this, [this, i] { onCandidateClicked(i); });
        // Five a row: ten in one row would make the window wider than the pad.
        candidateRow->addWidget(button, i / 5, i % 5);
        m_candidateButtons.append(button);
    }

    m_undoButton = new QPushButton(QStringLiteral("撤销"), this);
    m_undoButton->setObjectName(QStringLiteral("undoButton"));
    m_clearButton = new QPushButton(QStringLiteral("清除"), this);
    m_clearButton->setObjectName(QStringLiteral("clearButton"));
    for (QPushButton* b : {m_undoButton, m_clearButton})
        b->setFocusPolicy(Qt::NoFocus);
    connect(m_undoButton, &QPushButton::clicked, m_canvas, &HandwritingCanvas::undoStroke);
    connect(m_clearButton, &QPushButton::clicked, m_canvas, &HandwritingCanvas::clear);

    m_statusLabel = new QLabel(QStringLiteral("请在方格中书写一个汉字，笔顺不限，可连笔。"), this);
    m_statusLabel->setObjectName(QStringLiteral("statusLabel"));
    m_statusLabel->setWordWrap(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_statusLabel, 1);
    buttons->addWidget(m_undoButton);
    buttons->addWidget(m_clearButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_canvas, 0, Qt::AlignHCenter);
    layout->addLayout(candidateRow);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Sets the starting state for an empty pad: undo and clear disabled and candidates blank. It
    // needs m_recognition and m_canvas, so it runs last.
    onInkChanged();
}

HandwritingWindow::~HandwritingWindow() = default;

QStringList HandwritingWindow::candidates() const {
    QStringList shown;
    for (QToolButton* b : m_candidateButtons) {
        // Blank buttons are skipped, so the list has only as many entries as the last result.
        if (!b->text().isEmpty())
            shown.append(b->text());
    }
    return shown;
}

void HandwritingWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    m_recognizer->startLoading();
}

void HandwritingWindow::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key == Qt::Key_Escape) {
        close();
        return;
    }
    if (key >= Qt::Key_0 && key <= Qt::Key_9 &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        // Key_1 to Key_9 are consecutive, so 1 gives index 0 and 9 gives 8; 0 gives 9, the tenth.
        onCandidateClicked(key == Qt::Key_0 ? 9 : key - Qt::Key_1);
        return;
    }
    if (key == Qt::Key_Backspace || (key == Qt::Key_Z && event->modifiers() == Qt::ControlModifier)) {
        m_canvas->undoStroke();
        return;
    }
    if (key == Qt::Key_Delete) {
        m_canvas->clear();
        return;
    }
    QWidget::keyPressEvent(event);
}

void HandwritingWindow::onInkChanged() {
    const bool empty = m_canvas->strokeCount() == 0;
    m_undoButton->setEnabled(!empty);
    m_clearButton->setEnabled(!empty);
    if (empty) {
        // With nothing to recognise, pending work is cancelled and the buttons are blanked
        // directly.
        m_recognition->cancel();
        showCandidates({});
        return;
    }
    // Until the model is open the strokes wait; onModelReady recognises them.
    if (m_recognizer->isReady())
        m_recognition->request(m_canvas->ink());
}

void HandwritingWindow::onModelReady(bool ok) {
    if (!ok) {
        // The error replaces the status line; the strokes stay on the pad unrecognised.
        m_statusLabel->setText(QStringLiteral("无法载入手写识别模型：%1").arg(m_recognizer->error()));
        return;
    }
    if (m_canvas->strokeCount() > 0)
        m_recognition->request(m_canvas->ink());
}

void HandwritingWindow::onCandidateClicked(int index) {
    QToolButton* button = m_candidateButtons.value(index);
    // value() gives null for an index past the buttons, and a blank button means no candidate
    // there; either way the key or click does nothing.
    if (!button || button->text().isEmpty())
        return;
    // The pad is cleared after the signal. Clearing emits inkChanged, whose handler blanks the
    // candidates and disables undo and clear.
    emit characterChosen(button->text());
    // Ready for the next character.
    m_canvas->clear();
}

void HandwritingWindow::showCandidates(const Candidates& found) {
    const QFont face = candidateFace();
    for (int i = 0; i < m_candidateButtons.size(); ++i) {
        QToolButton* button = m_candidateButtons[i];
        // Buttons past the result's end are blanked and disabled, e.g. three found leave buttons 4
        // to 10 empty.
        const QString character = i < found.size() ? found[i].character : QString();
        button->setText(character);
        button->setEnabled(!character.isEmpty());
        // The face is chosen per character, so a rare character the program's face lacks can still
        // show.
        if (!character.isEmpty())
            button->setFont(FontFallback::forText(face, character));
    }
}

// The main window's play controls: the readings of the entry on show, spoken by espeak-ng.
#include "MainWindow.h"

#include "ReadingSpeaker.h"
#include "SpeechLink.h"

#include <QKeySequence>
#include <QShortcut>

void MainWindow::setUpSpeech() {
    m_speaker = new ReadingSpeaker(m_writableFolder + QStringLiteral("speech"), this);
    // Wherever the focus is in the window, the pane included.
    connect(new QShortcut(QKeySequence(Qt::Key_F5), this), &QShortcut::activated, this,
            &MainWindow::onSpeakKeyPressed);
}

void MainWindow::onSpeakKeyPressed() {
    m_speaker->toggle(m_entry.firstReading);
}

bool MainWindow::followSpeechLink(const QString& url) {
    const QStringList syllables = SpeechLink::parse(url);
    if (syllables.isEmpty())
        return false;
    // A greyed control is still a link: the speaker without espeak-ng does nothing.
    m_speaker->toggle(syllables);
    return true;
}

#pragma once

#include <QString>
#include <QStringList>

// The play control of a reading in an entry page, from the markup the dictionary build writes to
// the link the program hears when it is clicked.
//
// The control is a "javascript:" link, "javascript:void('say jiang1');" (syllables joined by
// spaces for a word), which the page's link watch reports to the program; in the page the script
// does nothing (and, unlike a call of a function the page lacks, raises no error). Its attributes are the
// placeholder "{{say}}", which the program fills when it shows the page: the class "say" and a tooltip, or,
// when no speaker is installed, the class "say off" and a tooltip that says what to install.
namespace SpeechLink {

// The control for a reading given with tone marks, put after the reading; empty when the reading
// has no syllable the voice can read (NumberedPinyin).
QString control(const QString& markedReading);

// Each marked reading HTML-escaped and followed by its control, joined by `separator` (which is
// HTML already).
QString readingsWithControls(const QStringList& markedReadings, const QString& separator);

// The numbered syllables of a control's link; empty for any other address, and for a link whose
// text is anything but numbered syllables (NumberedPinyin::isNumberedSyllable).
QStringList parse(const QString& address);

// The syllable of the first control of one syllable in a page (a reading of the character, not
// a word), in the page's order; empty when it has none.
QStringList firstIn(const QString& page);

// Fills every control's attributes: playable when `unavailableReason` is empty, else greyed with
// that reason as its tooltip.
QString fill(QString page, const QString& unavailableReason);

} // namespace SpeechLink

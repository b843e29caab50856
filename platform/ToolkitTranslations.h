#pragma once

class QCoreApplication;

// Loads Qt's own Chinese texts (message box buttons, the browser pane's menu) from the
// toolkit's translations folder, so that no English word of the toolkit shows in the windows.
// Returns false when a catalogue is missing; the texts then stay English.
//
// Threading: user-interface thread, before the windows are made: actions take their text when
// they are created. The translators are children of app.
bool installToolkitTranslations(QCoreApplication& app);

#include "ToolkitTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

bool installToolkitTranslations(QCoreApplication& app) {
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    bool complete = true;
    // "qt" gathers the widgets' catalogues; the browser engine has one of its own.
    for (const char* catalogue : {"qt_zh_CN", "qtwebengine_zh_CN"}) {
        auto* translator = new QTranslator(&app);
        if (translator->load(QString::fromLatin1(catalogue), folder) && app.installTranslator(translator)) {
            continue;
        }
        delete translator;
        complete = false;
    }
    return complete;
}

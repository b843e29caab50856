#pragma once

#include <QString>

// The template of image-only entry pages. The built-in default stays when html/mban.html
// cannot be read.
namespace PageTemplate {

QString builtInDefault();

// Reads a template file as UTF-8, skipping a leading byte-order mark, with every line break
// turned into CR LF. Returns false with the file's error (path and reason) when it cannot be read.
bool load(const QString& path, QString* text, QString* error);

} // namespace PageTemplate

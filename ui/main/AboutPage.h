#pragma once

#include <QString>

struct AppSettings;

// The built-in home page, shown when html/readme.html is missing: "about:" followed by its HTML.
QString builtInAboutPage(const AppSettings& settings);

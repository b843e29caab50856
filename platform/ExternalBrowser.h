#pragma once

#include <QString>
#include <functional>

// Opens an address in the desktop's default web browser. The result is not examined: when no
// program takes the address, nothing is reported.
void openInDesktopBrowser(const QString& address);

// Tests replace the desktop with a recorder; an empty function restores the desktop.
void setDesktopBrowserOpener(std::function<void(const QString&)> opener);

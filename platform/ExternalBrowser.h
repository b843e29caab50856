#pragma once

#include <QString>
#include <functional>

// Opens an address in the desktop's default web browser. The result is not examined: when no
// program takes the address, nothing is reported.
// Only absolute http and https addresses are handed on, and never one that begins with "-",
// which the desktop's opener would read as an option of its own; anything else is dropped
// silently, like an address that no program takes.
void openInDesktopBrowser(const QString& address);

// Whether openInDesktopBrowser() hands `address` on.
bool isDesktopBrowserAddress(const QString& address);

// Tests replace the desktop with a recorder, which sees only the addresses handed on; an empty
// function restores the desktop.
void setDesktopBrowserOpener(std::function<void(const QString&)> opener);

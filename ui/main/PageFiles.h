#pragma once

#include <QString>

// The rotating page files through which every entry page reaches the browser pane:
// "tmp/<n>.html" with n from 1 to 50, the number after 50 being 1.
namespace PageFiles {

constexpr int kCount = 50;

// The number that follows `pageNumber`.
int next(int pageNumber);
// "tmp/<n>.html"
QString relativeName(int pageNumber);

// Advances `pageNumber` and writes `text` as UTF-8 with a byte-order mark, character for character,
// to its file relative to the current directory; returns the relative name.
// The folder "tmp" is not created. On failure `pageNumber` stays advanced and std::runtime_error is
// thrown with the file's name and the reason.
QString write(int& pageNumber, const QString& text);
// The same, into `folder` + "tmp/<n>.html" (`folder` ends in "/"); returns that path.
QString write(const QString& folder, int& pageNumber, const QString& text);

} // namespace PageFiles

#pragma once

#include <QString>

// A folder for the program's lock and sockets that no other user can enter, so that no one can
// lay a lock or a socket there for the program to obey. The user's runtime folder
// ($XDG_RUNTIME_DIR) when it is private: a folder, not a link, owned by this user, open to no
// one else. Otherwise "qingwu-<uid>" in the temporary folder, made with mode 0700, or, when
// that name is taken by someone else, ".../qingwu/run" in the user's cache folder.
// Error policy: locate() returns an empty string when no such folder can be had, and says why.
// Threading: plain functions, any thread.
namespace PrivateRuntimeFolder {

// The folder, ending in "/", or empty.
QString locate(QString* why = nullptr);

// Whether `path` is a folder (not a link to one) owned by this user, with no rights for others.
bool isPrivateFolder(const QString& path);
// Whether `path` exists, is not a link, and is owned by this user.
bool isOwnEntry(const QString& path);

} // namespace PrivateRuntimeFolder

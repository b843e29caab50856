#pragma once

#include <QByteArray>
#include <QString>

// How the program knows that what listens on the add-on's port is our add-on and not another
// local program that took the port first: both hold a secret made once per user, and the add-on
// answers a fresh challenge with an HMAC of it, which only a holder of the secret can give.
//
//   GET /identity?nonce=<64 lower-case hex digits>  →  200, text/plain: proof(secret, nonce)
//
// The secret lives in the user's configuration folder, readable by the user alone (a file
// readable by others is never used); nothing
// shows or logs it. Error policy: functions that can fail return an empty value and say why in
// `error`, naming the file, never its content.
// Threading: any thread; the file is replaced atomically, so readers never see half of it.
namespace AddOnIdentity {

inline constexpr char kPath[] = "/identity";
inline constexpr char kNonceKey[] = "nonce";

// "<user configuration folder>/qingwu/variant-addon.key".
QString secretPath();
// The secret stored at `path`; when there is none, or it is not one of ours, a new one is made
// and stored first. A file that others may read or write, that another user owns, or that is
// not a plain file (a link, a folder) is removed unread and replaced, and `replaced` says so.
// Empty, with the reason, when the file can be neither read nor written.
QByteArray loadOrCreateSecret(const QString& path, QString* error, QString* replaced = nullptr);

// A fresh challenge: 32 random bytes as hex.
QByteArray newNonce();
bool isNonce(const QByteArray& text);
// HMAC-SHA256 of the nonce under the secret, as hex.
QByteArray proof(const QByteArray& secret, const QByteArray& nonce);
// Compares in time that does not depend on where the texts differ.
bool proofMatches(const QByteArray& expected, const QByteArray& given);

} // namespace AddOnIdentity

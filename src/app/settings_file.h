#pragma once

#include <QDir>
#include <QString>

namespace merko {

// merko.ini: two CR LF lines in the local 8-bit encoding, the last e-mail and the session
// cookie. It holds a secret, so it is written for its owner only and atomically.
namespace SettingsFile {

inline constexpr char fileName[] = "merko.ini";

struct Contents
{
    bool exists = false; // the file (or what a link points to) is there
    bool readable = false; // false: reading failed, the lines are empty
    QString email;
    QString cookie;
};

Contents read(const QDir &dir);
// Whether a value fits on one line of the file (no CR, no LF).
bool storable(const QString &value);
// False when the file could not be written, or a value is not storable; the previous file is
// then left whole.
bool write(const QDir &dir, const QString &email, const QString &cookie, QString *error = nullptr);

} // namespace SettingsFile
} // namespace merko

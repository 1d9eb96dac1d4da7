#pragma once

#include <QDir>
#include <QString>

namespace merko {

// merko.ini: two CR LF lines in the local 8-bit encoding, the last e-mail and the session
// cookie. It holds a secret, so it is written for its owner only and atomically, and only a
// small regular file is taken at start (see PrivateFile).
namespace SettingsFile {

inline constexpr char fileName[] = "merko.ini";
// The most a settings file may hold; anything larger is not the client's and is not read.
inline constexpr qsizetype maxFileBytes = 8192;
// The most one value may take in the file, so that the two always fit.
inline constexpr qsizetype maxValueBytes = 4000;

struct Contents
{
    bool exists = false; // something stands at the name
    bool readable = false; // false: not a small regular file, or reading failed; the lines are empty
    QString email;
    QString cookie;
};

Contents read(const QDir &dir);
// Why a value cannot be stored as one line of the file (a CR or LF, or too long); empty when
// it can.
QString unstorable(const QString &value);
// False when the file could not be written, or a value is not storable; the previous file is
// then left whole.
bool write(const QDir &dir, const QString &email, const QString &cookie, QString *error = nullptr);

} // namespace SettingsFile
} // namespace merko

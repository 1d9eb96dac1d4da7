#pragma once

#include <QByteArray>
#include <QString>

namespace merko {

// Files the client keeps for its user alone in the working directory (the settings file, the
// passport image). Another local user may be able to plant entries there, so a name is never
// followed as a link, a pipe or a device is never opened for reading, and what is written is
// a new regular file for the owner only that replaces whatever stood at the name.
namespace PrivateFile {

struct Contents
{
    enum Status {
        Missing, // nothing at the name
        Refused, // something is there, but not a regular file of at most the size asked for
        Read,
    } status
        = Missing;
    QByteArray bytes;
};

// The bytes of the regular file at `path`, if it holds at most `maxBytes`.
Contents read(const QString &path, qsizetype maxBytes);

// Writes `bytes` to a new file next to `path` (mode 0600; on Windows a protected access list
// that grants the current user alone) and renames it to `path`: the
// directory entry is replaced, never written through, and the previous file stays whole when
// anything fails. `error` gets the reason.
bool write(const QString &path, const QByteArray &bytes, QString *error = nullptr);

} // namespace PrivateFile
} // namespace merko

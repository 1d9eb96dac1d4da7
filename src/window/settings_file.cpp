#include "window/settings_file.h"

#include "window/private_file.h"

namespace merko::SettingsFile {

namespace {
// One line without its CR LF (or LF) ending; past the end an empty line.
QString takeLine(const QByteArray &data, qsizetype *pos)
{
    if (*pos >= data.size())
        return {};
    qsizetype end = data.indexOf('\n', *pos);
    if (end < 0)
        end = data.size();
    qsizetype stop = end;
    if (stop > *pos && data.at(stop - 1) == '\r')
        --stop;
    const QString line = QString::fromLocal8Bit(data.mid(*pos, stop - *pos));
    *pos = end + 1;
    return line;
}
} // namespace

Contents read(const QDir &dir)
{
    Contents c;
    const PrivateFile::Contents file
        = PrivateFile::read(dir.filePath(QString::fromLatin1(fileName)), maxFileBytes);
    c.exists = file.status != PrivateFile::Contents::Missing;
    if (file.status != PrivateFile::Contents::Read)
        return c;
    qsizetype pos = 0;
    c.email = takeLine(file.bytes, &pos);
    c.cookie = takeLine(file.bytes, &pos);
    c.readable = true;
    return c;
}

QString unstorable(const QString &value)
{
    // A line break would shift the cookie to another line, or add lines of the sender's choice.
    if (value.contains(u'\r') || value.contains(u'\n'))
        return QStringLiteral("содержит перевод строки");
    // The next start would refuse the file as too large.
    if (value.toLocal8Bit().size() > maxValueBytes)
        return QStringLiteral("длиннее %1 байт").arg(maxValueBytes);
    return {};
}

bool write(const QDir &dir, const QString &email, const QString &cookie, QString *error)
{
    for (const QString &value : {email, cookie}) {
        if (const QString why = unstorable(value); !why.isEmpty()) {
            if (error)
                *error = QStringLiteral("значение ") + why;
            return false;
        }
    }
    return PrivateFile::write(dir.filePath(QString::fromLatin1(fileName)),
        email.toLocal8Bit() + "\r\n" + cookie.toLocal8Bit() + "\r\n", error);
}

} // namespace merko::SettingsFile

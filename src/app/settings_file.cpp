/*
 * Reads and writes the two-line settings file that carries the e-mail and the session cookie
 * between runs. Both directions depend on the same line order, e-mail first, and storable keeps a
 * value from spreading over more than one line. Reading reports a missing file and an unreadable
 * one separately.
 */
#include "app/settings_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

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
    // The test against the line's start keeps an empty line from looking at the byte before it.
    // For "ab\r\ncd", end is 3 and stop 2, so "ab" is returned and the next line starts at 4.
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
    const QString path = dir.filePath(QString::fromLatin1(fileName));
    c.exists = QFileInfo::exists(path);
    if (!c.exists)
        return c;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return c;
    const QByteArray data = file.readAll();
    // readAll gives no failure sign of its own, so the error state is checked before the lines are
    // trusted.
    if (file.error() != QFileDevice::NoError)
        return c;
    qsizetype pos = 0;
    c.email = takeLine(data, &pos);
    c.cookie = takeLine(data, &pos);
    c.readable = true;
    return c;
}

bool storable(const QString &value) { return !value.contains(u'\r') && !value.contains(u'\n'); }

bool write(const QDir &dir, const QString &email, const QString &cookie, QString *error)
{
    // A line break would shift the cookie to another line, or add lines of the sender's choice.
    if (!storable(email) || !storable(cookie)) {
        if (error)
            *error = QStringLiteral("значение содержит перевод строки");
        return false;
    }
    QSaveFile file(dir.filePath(QString::fromLatin1(fileName)));
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    // Permissions are narrowed before the cookie is written, not after.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(email.toLocal8Bit() + "\r\n" + cookie.toLocal8Bit() + "\r\n");
    // A failed write above also surfaces here, since QSaveFile then refuses to commit.
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace merko::SettingsFile

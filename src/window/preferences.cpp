/*
 * Turns the window preferences into short text lines and back, and leaves the file access to
 * PrivateFile. Parsing starts from the defaults and changes a field only when its value is
 * readable, so one bad line does not spoil the others. The key names in parse and serialize must
 * match, or a saved choice is lost on the next load.
 */
#include "window/preferences.h"

#include "window/private_file.h"

#include <QList>

namespace merko {

namespace {

// Leaves the flag untouched for anything but "1" or "0", so the caller's earlier value stands.
bool readFlag(const QByteArray &value, bool *flag)
{
    if (value == "1" || value == "0") {
        *flag = value == "1";
        return true;
    }
    return false;
}

// "x,y,width,height" with a size of at least one pixel.
bool readRect(const QByteArray &value, QRect *rect)
{
    const QList<QByteArray> parts = value.split(',');
    if (parts.size() != 4)
        return false;
    int v[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        v[i] = parts[i].trimmed().toInt(&ok);
        if (!ok)
            return false;
    }
    // Only the size is limited. "-1200,40,800,600" is accepted, since a window on a screen left of
    // the main one has a negative x.
    if (v[2] <= 0 || v[3] <= 0 || v[2] > 100000 || v[3] > 100000)
        return false;
    *rect = QRect(v[0], v[1], v[2], v[3]);
    return true;
}

} // namespace

Preferences Preferences::parse(const QByteArray &bytes)
{
    Preferences p;
    for (QByteArray line : bytes.split('\n')) {
        line = line.trimmed();
        const qsizetype eq = line.indexOf('=');
        // Skips lines with no '=' (-1) and lines with an empty key (0).
        if (eq <= 0)
            continue;
        const QByteArray key = line.left(eq).trimmed();
        const QByteArray value = line.mid(eq + 1).trimmed();
        if (key == "notifications")
            readFlag(value, &p.notifications);
        else if (key == "discreet")
            readFlag(value, &p.discreet);
        else if (key == "geometry")
            readRect(value, &p.geometry);
    }
    return p;
}

QByteArray Preferences::serialize() const
{
    QByteArray out;
    out += "notifications=" + QByteArray(notifications ? "1" : "0") + '\n';
    out += "discreet=" + QByteArray(discreet ? "1" : "0") + '\n';
    // A null geometry gets no line, so it is null again after loading.
    if (!geometry.isNull())
        out += "geometry=" + QByteArray::number(geometry.x()) + ',' + QByteArray::number(geometry.y()) + ','
            + QByteArray::number(geometry.width()) + ',' + QByteArray::number(geometry.height()) + '\n';
    return out;
}

Preferences Preferences::load(const QDir &dir)
{
    const PrivateFile::Contents file
        = PrivateFile::read(dir.filePath(QString::fromLatin1(fileName)), maxFileBytes);
    // A missing file and a refused one are treated alike, and the caller is not told which it was.
    if (file.status != PrivateFile::Contents::Read)
        return {};
    return parse(file.bytes);
}

bool Preferences::save(const QDir &dir, QString *error) const
{
    return PrivateFile::write(dir.filePath(QString::fromLatin1(fileName)), serialize(), error);
}

} // namespace merko

#pragma once

#include <QByteArray>
#include <QDir>
#include <QRect>

namespace merko {

// merko-prefs.ini, beside the settings file: what the user chose about the window itself (its
// place and size, change notices, discreet mode). It holds no secret, but it is written the same
// way as the settings file (a new file renamed into place), so a crash never leaves half of it.
// Lines are "key=value"; unknown keys and unreadable values are ignored, so an older or newer
// client reads what it knows.
struct Preferences
{
    static constexpr char fileName[] = "merko-prefs.ini";
    static constexpr qsizetype maxFileBytes = 4096;

    bool notifications = true; // tell the user about changes to their data
    bool discreet = false; // money amounts drawn as dots
    QRect geometry; // the window's last place and size; null before the first close

    bool operator==(const Preferences &) const = default;

    static Preferences parse(const QByteArray &bytes);
    QByteArray serialize() const;

    // The preferences in `dir`; defaults when the file is missing or not a small regular file.
    static Preferences load(const QDir &dir);
    // False when the file could not be written; the previous file is then left whole.
    bool save(const QDir &dir, QString *error = nullptr) const;
};

} // namespace merko

#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace merko {

// application/x-www-form-urlencoded as the server reads it: UTF-8, A-Z a-z 0-9 * - . _ kept,
// space as '+', every other byte as %XX (upper case).
QByteArray encodeFormComponent(const QString &text);

// Each line is split at its first '=' and both sides encoded on their own; lines joined by '&'.
QByteArray encodeForm(const QStringList &lines);

} // namespace merko

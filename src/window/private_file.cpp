// The one place where the client calls the operating system itself: files for the owner alone
// need what Qt's file classes do not offer (no link followed, the mode or access list set
// before the first byte is written, an atomic replace). POSIX systems first, Windows below.

#include "window/private_file.h"

#include <QFile>
#include <QScopeGuard>

#ifndef Q_OS_WIN

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace merko::PrivateFile {

namespace {

void setError(QString *error, int code)
{
    if (error)
        *error = qt_error_string(code);
}

bool writeAll(int fd, const QByteArray &bytes)
{
    const char *at = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, at, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        at += n;
        left -= n;
    }
    return true;
}

} // namespace

Contents read(const QString &path, qsizetype maxBytes)
{
    // O_NONBLOCK: opening a pipe returns at once instead of waiting for a writer.
    const int fd = ::open(
        QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return {errno == ENOENT ? Contents::Missing : Contents::Refused, {}};
    const auto closeIt = qScopeGuard([fd] { ::close(fd); });
    struct stat st
    {
    };
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > maxBytes)
        return {Contents::Refused, {}};
    // One byte more than allowed shows a file that grew since it was looked at.
    QByteArray bytes(maxBytes + 1, Qt::Uninitialized);
    qsizetype size = 0;
    while (size < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + size, size_t(bytes.size() - size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return {Contents::Refused, {}};
        if (n == 0)
            break;
        size += n;
    }
    if (size > maxBytes)
        return {Contents::Refused, {}};
    bytes.truncate(size);
    return {Contents::Read, bytes};
}

bool write(const QString &path, const QByteArray &bytes, QString *error)
{
    const QByteArray target = QFile::encodeName(path);
    QByteArray temporary = target + ".XXXXXX";
    // Created exclusively, so nothing planted under the temporary name is opened either.
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        setError(error, errno);
        return false;
    }
    bool renamed = false;
    const auto cleanUp = qScopeGuard([&] {
        if (!renamed)
            ::unlink(temporary.constData());
    });
    const bool written = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0 && writeAll(fd, bytes) && ::fsync(fd) == 0;
    const int writeErrno = errno;
    if (::close(fd) != 0 || !written) {
        setError(error, written ? errno : writeErrno);
        return false;
    }
    if (::rename(temporary.constData(), target.constData()) != 0) {
        setError(error, errno);
        return false;
    }
    renamed = true;
    return true;
}

} // namespace merko::PrivateFile

#else // Q_OS_WIN

#include <QDir>
#include <QRandomGenerator>

#include <qt_windows.h>
#include <sddl.h>

#include <string>
#include <vector>

namespace merko::PrivateFile {

namespace {

// Windows has no mode bits: a file is for its owner alone when its access list is protected
// (nothing inherited from the folder) and grants access to the current user only.

std::wstring nativePath(const QString &path) { return QDir::toNativeSeparators(path).toStdWString(); }

void setError(QString *error, DWORD code)
{
    if (error)
        *error = qt_error_string(int(code));
}

// "D:P(A;;FA;;;<the user's SID>)": a protected access list with one entry, full access for the
// user this process runs as. Empty when the user's SID cannot be read.
std::wstring ownerOnlyDescriptor()
{
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
        return {};
    const auto closeToken = qScopeGuard([token] { CloseHandle(token); });
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<char> buffer(size);
    if (size == 0 || !GetTokenInformation(token, TokenUser, buffer.data(), size, &size))
        return {};
    LPWSTR sid = nullptr;
    if (!ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER *>(buffer.data())->User.Sid, &sid))
        return {};
    const std::wstring descriptor = L"D:P(A;;FA;;;" + std::wstring(sid) + L")";
    LocalFree(sid);
    return descriptor;
}

bool writeAll(HANDLE file, const QByteArray &bytes)
{
    const char *at = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        DWORD written = 0;
        const DWORD chunk = DWORD(qMin<qsizetype>(left, 1 << 20));
        if (!WriteFile(file, at, chunk, &written, nullptr) || written == 0)
            return false;
        at += written;
        left -= written;
    }
    return true;
}

} // namespace

Contents read(const QString &path, qsizetype maxBytes)
{
    // FILE_FLAG_OPEN_REPARSE_POINT: a link or junction is opened itself, never followed, and
    // then refused below as not a regular file.
    const HANDLE file = CreateFileW(nativePath(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD code = GetLastError();
        const bool missing = code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND;
        return {missing ? Contents::Missing : Contents::Refused, {}};
    }
    const auto closeIt = qScopeGuard([file] { CloseHandle(file); });
    BY_HANDLE_FILE_INFORMATION info {};
    LARGE_INTEGER size {};
    if (GetFileType(file) != FILE_TYPE_DISK || !GetFileInformationByHandle(file, &info)
        || (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))
        || !GetFileSizeEx(file, &size) || size.QuadPart > maxBytes)
        return {Contents::Refused, {}};
    // One byte more than allowed shows a file that grew since it was looked at.
    QByteArray bytes(maxBytes + 1, Qt::Uninitialized);
    qsizetype got = 0;
    while (got < bytes.size()) {
        DWORD n = 0;
        if (!ReadFile(file, bytes.data() + got, DWORD(bytes.size() - got), &n, nullptr))
            return {Contents::Refused, {}};
        if (n == 0)
            break;
        got += n;
    }
    if (got > maxBytes)
        return {Contents::Refused, {}};
    bytes.truncate(got);
    return {Contents::Read, bytes};
}

bool write(const QString &path, const QByteArray &bytes, QString *error)
{
    const std::wstring descriptorText = ownerOnlyDescriptor();
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (descriptorText.empty()
        || !ConvertStringSecurityDescriptorToSecurityDescriptorW(
            descriptorText.c_str(), SDDL_REVISION_1, &descriptor, nullptr)) {
        setError(error, GetLastError());
        return false;
    }
    const auto freeDescriptor = qScopeGuard([descriptor] { LocalFree(descriptor); });
    SECURITY_ATTRIBUTES attributes {sizeof(SECURITY_ATTRIBUTES), descriptor, FALSE};

    // Created new under a random name with its access list already set, so nothing planted
    // under the temporary name is opened and no other user ever had access to the bytes.
    std::wstring temporary;
    HANDLE file = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 16 && file == INVALID_HANDLE_VALUE; ++attempt) {
        temporary = nativePath(path
            + QStringLiteral(".%1").arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0')));
        file = CreateFileW(
            temporary.c_str(), GENERIC_WRITE, 0, &attributes, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) {
            setError(error, GetLastError());
            return false;
        }
    }
    if (file == INVALID_HANDLE_VALUE) {
        setError(error, ERROR_FILE_EXISTS);
        return false;
    }
    bool renamed = false;
    const auto cleanUp = qScopeGuard([&] {
        if (!renamed)
            DeleteFileW(temporary.c_str());
    });
    const bool written = writeAll(file, bytes) && FlushFileBuffers(file);
    const DWORD writeError = GetLastError();
    if (!CloseHandle(file) || !written) {
        setError(error, written ? GetLastError() : writeError);
        return false;
    }
    // Replaces the entry at the name (a link there is replaced, not written through).
    if (!MoveFileExW(temporary.c_str(), nativePath(path).c_str(),
            MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        setError(error, GetLastError());
        return false;
    }
    renamed = true;
    return true;
}

} // namespace merko::PrivateFile

#endif // Q_OS_WIN

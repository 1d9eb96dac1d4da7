#include "ops/document_upload.h"

#include "net/background_requests.h"
#include "net/transport.h"
#include "net/xml_reply.h"
#include "ui/display_text.h"
#include "ui/error_texts.h"
#include "window/dialogs.h"
#include "window/form.h"
#include "window/platform.h"
#include "window/private_file.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLoggingCategory>
#include <QPointer>

#include <utility>

Q_LOGGING_CATEGORY(lcUpload, "merko.upload", QtInfoMsg)

namespace merko::DocumentUpload {

namespace {

// A scan is sent at most this many pixels on its long side: a 600 dpi page is read scaled down
// to it, which keeps a passport legible and the upload small.
constexpr int longestSide = 3000;
// The most pixels a picked file may say it holds. Past it (far beyond any camera or scanner, or
// a small file whose header only claims a huge picture) it is refused before anything is decoded.
constexpr qint64 mostPixels = 150'000'000;

// How far the upload got on its thread, when it did not end with a reply.
enum class Stop {
    None, // posted; the reply (if any) is in the result
    Unreadable, // the file holds no image the client can decode
    TooLarge, // the picture is too large to decode
    NotSaved, // "1.PNG" could not be written
};

struct Outcome
{
    Stop stop = Stop::None;
    QString detail;
    QSize size; // the picture's size as its file gives it, when known
};

// Whether decoding a picture of that size whole goes past the decoder's memory limit (which it
// counts at four bytes a pixel).
bool pastDecoderLimit(QSize size)
{
    const qint64 limit = qint64(QImageReader::allocationLimit()) * 1024 * 1024;
    return size.isValid() && limit > 0 && qint64(size.width()) * size.height() * 4 > limit;
}

// Reads the picture, scaled down to `longestSide` when it is larger; a picture too large to
// read at all stops with TooLarge.
QImage readPicture(const QString &imagePath, Outcome &outcome)
{
    QImageReader reader(imagePath);
    reader.setAutoTransform(true); // a phone photo stands upright as it was taken
    const QSize size = reader.size(); // from the file's header, nothing decoded yet
    if (size.isValid() && qint64(size.width()) * size.height() > mostPixels) {
        outcome = {Stop::TooLarge, QStringLiteral("more pixels than allowed"), size};
        return {};
    }
    if (size.isValid() && qMax(size.width(), size.height()) > longestSide)
        reader.setScaledSize(size.scaled(longestSide, longestSide, Qt::KeepAspectRatio));
    QImage image = reader.read();
    if (image.isNull())
        // Some formats decode the whole picture before scaling it; past the decoder's limit
        // that fails, and the picture is too large rather than unreadable.
        outcome = {pastDecoderLimit(size) ? Stop::TooLarge : Stop::Unreadable, reader.errorString(), size};
    return image;
}

// Runs on the upload's thread: decodes the image, writes it as PNG and posts it.
PostResult upload(Transport &transport, const QString &imagePath, const QString &pngPath,
    const QStringList &fields, Outcome &outcome)
{
    const QImage image = readPicture(imagePath, outcome);
    if (image.isNull())
        return {};
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) {
        outcome = {Stop::Unreadable, QStringLiteral("PNG encoding failed"), {}};
        return {};
    }
    QString error;
    if (!PrivateFile::write(pngPath, png, &error)) {
        outcome = {Stop::NotSaved, error, {}};
        return {};
    }
    FilePart part;
    part.fieldName = QStringLiteral("fname");
    part.fileName = QString::fromLatin1(uploadFileName);
    part.contentType = QStringLiteral("image/png");
    part.content = png;
    PostResult result = transport.postMultipart(fields, part);
    // A passport scan is not left on disk once the server has had it (or could not be reached):
    // nothing reads the file back, and each upload writes it anew.
    QFile::remove(pngPath);
    return result;
}

// The upload ended without a reply: the investor is told, and the passport button is back so
// that they can try again.
void failed(Form &f, const QString &message)
{
    f.docLoadAniIndicator->hide();
    f.pasLoad->show();
    f.dialogs().message(message);
}

QString failureText(const Outcome &outcome, const PostResult &post, const QString &imagePath)
{
    switch (outcome.stop) {
    case Stop::Unreadable:
        return QStringLiteral("Не удалось прочитать изображение из файла «") + QFileInfo(imagePath).fileName()
            + QStringLiteral("». Выберите снимок паспорта в формате PNG, JPEG, BMP или WebP.");
    case Stop::TooLarge:
        return QStringLiteral("Изображение в файле «") + QFileInfo(imagePath).fileName()
            + QStringLiteral("» слишком велико (%1 × %2 точек). Выберите снимок поменьше, например скан "
                             "с разрешением 300 dpi.")
                  .arg(outcome.size.width())
                  .arg(outcome.size.height());
    case Stop::NotSaved:
        return QStringLiteral("Не удалось сохранить изображение в файл ")
            + QString::fromLatin1(uploadFileName) + QStringLiteral(": ") + outcome.detail;
    case Stop::None:
        break;
    }
    if (!post.ok)
        return QStringLiteral(
            "Не удалось отправить скан паспорта: нет связи с сервером. Попробуйте ещё раз.");
    return QStringLiteral("Сервер не ответил на загрузку скана паспорта. Попробуйте ещё раз.");
}

} // namespace

QStringList uploadFields(const QString &cookie, const QString &custID)
{
    return {QStringLiteral("mob=4"), QStringLiteral("comm=8"), QStringLiteral("MAX_FILE_SIZE=7000000"),
        QStringLiteral("cookie=") + cookie, QStringLiteral("ltype=cud0-1_") + custID + QStringLiteral("~0")};
}

void pasLoadClick(Form &f)
{
    const QString path = f.platform().pickImage();
    if (!path.isEmpty())
        takeImage(f, path);
}

void takeImage(Form &f, const QString &imagePath)
{
    if (f.custID->text().isEmpty()) {
        f.leftMenu->open();
        return;
    }
    f.session.ajax4.clear();
    f.docLoadAniIndicator->show();
    f.pasLoad->hide();

    const QStringList fields = uploadFields(f.cookie->text(), f.custID->text());
    const QString pngPath = f.env().workDir.filePath(QString::fromLatin1(uploadFileName));
    auto outcome = std::make_shared<Outcome>();
    const std::shared_ptr<QObject> relay = f.relay();
    QPointer<Form> form(&f);
    const bool started = f.requests().start(
        BackgroundRequests::Kind::Upload, f.transport(),
        [imagePath, pngPath, fields, outcome](
            Transport &transport) { return upload(transport, imagePath, pngPath, fields, *outcome); },
        [relay, form, outcome, imagePath](const PostResult &post) {
            const bool replied = outcome->stop == Stop::None && post.ok && !post.body.isEmpty();
            if (!replied)
                qCDebug(lcUpload) << "upload ended without a reply:" << post.failure << outcome->detail;
            QMetaObject::invokeMethod(
                relay.get(),
                [form, replied, post, outcome, imagePath] {
                    if (!form || form->requests().abandoned())
                        return;
                    if (replied)
                        form->handOver(4, post.body);
                    else
                        form->whenIdle([form, message = failureText(*outcome, post, imagePath)] {
                            if (form)
                                failed(*form, message);
                        });
                },
                Qt::QueuedConnection);
        });
    if (!started) { // the window is closing: nobody to tell
        f.docLoadAniIndicator->hide();
        f.pasLoad->show();
    }
}

bool processReply(Form &f)
{
    f.docLoadAniIndicator->hide();
    const QByteArray reply = f.session.ajax4;
    f.session.ajax4.clear();
    XmlReply doc;
    if (!doc.parse(reply)) {
        f.dialogs().message(QStringLiteral("Parse Error! (sendFile)"));
        return false;
    }
    struct Child
    {
        QString name, text;
    };
    QVector<Child> children;
    forEachChild(doc.root(), [&children](XmlNode n) {
        children.append({nameOf(n), textOf(n.childValue())});
        return true;
    });
    doc.release();
    if (children.isEmpty())
        f.dialogs().message(QStringLiteral("Server return empty data! (sendFile)"));
    ErrorTexts errors;
    for (const Child &child : std::as_const(children))
        if (child.name == u"error")
            errors.add(child.text);
    bool errorsShown = false;
    for (const Child &child : std::as_const(children)) {
        if (child.name == u"done") {
            f.dialogs().message(displayText(child.text));
            f.pasLoad->hide();
        } else if (child.name == u"error") {
            if (!std::exchange(errorsShown, true))
                f.dialogs().message(displayText(errors.boxText()));
            f.pasLoad->show();
        }
    }
    return true;
}

} // namespace merko::DocumentUpload

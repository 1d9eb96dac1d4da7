/*
 * Drives the upload from a picked file to the message the user sees, with the picker, the dialogs
 * and the transport scripted by the test. A test scripts the reply first, then hands in a path,
 * checks the indicator that replaces the button, and calls settle() so that the upload's thread
 * and its reply finish. The image exists on disk only while the post is out, so a hook in the
 * transport records it at that moment and the test compares the record afterwards. The last test
 * skips the upload and puts replies straight into slot 4. The helpers at the top build a tiny PNG
 * with a false size, to show that such a file is refused by its header.
 */
#include "ops/document_upload.h"
#include "support.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QMutex>
#include <QPainter>

using namespace merko;
using namespace merko::test;

// The passport scan: picking, the upload on its thread, and the upload slot's block.

namespace {

// The CRC-32 that PNG puts at the end of each chunk, worked out bit by bit without a table.
// Starting from all ones and inverting the result belong to the algorithm; without either, a
// decoder would reject the chunk.
quint32 crc32(const QByteArray &bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        // 0 - (crc & 1) is all ones when the lowest bit is set and zero otherwise, so the
        // polynomial is mixed in only for a set bit, without a branch.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// PNG stores its integers with the highest byte first. Shifting gives that order on any host: 13
// becomes the bytes 00 00 00 0D.
QByteArray bigEndian(quint32 value)
{
    const char bytes[] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    return QByteArray(bytes, sizeof bytes);
}

QByteArray pngChunk(const char *type, const QByteArray &data)
{
    // The CRC covers the type and the data, while the length in front counts the data alone. An
    // IEND chunk therefore has length 0 and still carries a CRC over its four letters.
    const QByteArray body = QByteArray(type) + data;
    return bigEndian(quint32(data.size())) + body + bigEndian(crc32(body));
}

// A PNG of a few dozen bytes whose header says it is `size`: decoding it would take gigabytes.
QByteArray claimingPng(QSize size)
{
    // Width and height take eight bytes and the rest five, which makes the 13 bytes an IHDR must
    // have. The literal's length is given because it holds zero bytes, at which a plain conversion
    // would stop.
    const QByteArray header = bigEndian(quint32(size.width())) + bigEndian(quint32(size.height()))
        + QByteArray("\x08\x02\x00\x00\x00", 5); // 8-bit RGB, no interlace
    // Only 64 bytes of pixel data stand behind the claimed size. The chunk is well formed, so the
    // false claim lies in the header and nowhere else.
    const QByteArray zlib = qCompress(QByteArray(64, '\0')).mid(4); // without Qt's length prefix
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) + pngChunk("IDAT", zlib)
        + pngChunk("IEND", {});
}

// Warnings of the image decoder, from whatever thread decodes.
QMutex decoderMutex;
QStringList decoderWarnings;
void recordDecoderWarnings(QtMsgType, const QMessageLogContext &context, const QString &message)
{
    // The category may be null, hence the fallback to an empty string. While this handler is
    // installed, messages of other categories are dropped, not printed.
    if (QByteArray(context.category ? context.category : "").startsWith("qt.gui.imageio")) {
        const QMutexLocker lock(&decoderMutex);
        decoderWarnings << message;
    }
}

} // namespace

// Fixture with a signed-in customer and the upload button showing. It keeps the record of the
// image file as it was during the post.
class UploadTest : public FormTest
{
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        f().FormCreate();
        // The cookie and the customer number go into the posted fields, and with no customer
        // number the upload does not start at all.
        f().cookie->setText(QStringLiteral("K9"));
        f().custID->setText(QStringLiteral("1234"));
        f().pasLoad->show(); // as a record with no scan leaves it
    }

    // Writes a picture of the given size in the given format; returns its path.
    QString picture(const char *name, QSize size, const char *format)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(QColor(0x20, 0x80, 0xC0));
        const QString path = dir.filePath(QString::fromLatin1(name));
        // The format argument decides how the picture is encoded; the extension in the name has no
        // say in it.
        EXPECT_TRUE(image.save(path, format));
        return path;
    }
    // The upload writes to this one fixed name in the work directory, so tests can look for the
    // file there or put something in its way beforehand.
    QString uploaded() const { return dir.filePath(QStringLiteral("1.PNG")); }

    // "1.PNG" as the upload's thread finds it while the post is out.
    struct FileSeen
    {
        bool regular = false; // a regular file, not a link
        QFile::Permissions permissions;
        QByteArray content;
        QByteArray format;
        QSize size;
    } whilePosted;
    void watchTheFile()
    {
        // The hook runs while the post is out, the only time the file can be examined, since it is
        // deleted afterwards. So everything is copied into whilePosted here, and tests read it
        // after settle(). The image reader takes format and size from the file's content, not from
        // its name.
        transport->duringMultipart = [this](const FilePart &) {
            const QFileInfo info(uploaded());
            whilePosted.regular = info.isFile() && !info.isSymLink();
            whilePosted.permissions = info.permissions();
            QFile file(uploaded());
            whilePosted.content = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
            QImageReader reader(uploaded());
            whilePosted.format = reader.format();
            whilePosted.size = reader.size();
        };
    }
    // Meant for the moment between the pick and settle(): the indicator has already taken the
    // button's place, although the reply has not been handled yet.
    void expectUploading()
    {
        EXPECT_TRUE(f().docLoadAniIndicator->isVisible());
        EXPECT_FALSE(f().pasLoad->isVisible());
    }
};

TEST_F(UploadTest, TheTypePartNamesTheCustomer)
{
    // The cookie is passed on as it stands, so the value c=1 gives the field cookie=c=1. The
    // customer number lands between the fixed parts of ltype.
    EXPECT_EQ(DocumentUpload::uploadFields(QStringLiteral("c=1"), QStringLiteral("1234")),
        lines({"mob=4", "comm=8", "MAX_FILE_SIZE=7000000", "cookie=c=1", "ltype=cud0-1_1234~0"}));
}

TEST_F(UploadTest, APickedPhotoIsWrittenAsPngAndPosted)
{
    platform.picked = picture("photo.jpg", QSize(64, 48), "JPG");
    watchTheFile();
    transport->answer(QStringLiteral("<r><done>Скан принят</done></r>"));
    // A reply left over from an earlier upload. Starting a new one has to empty the slot, or the
    // old text could be taken for the new answer.
    f().session.ajax4 = QByteArrayLiteral("stale");
    f().pasLoadClick();
    EXPECT_EQ(platform.picks, 1);
    expectUploading();
    EXPECT_TRUE(f().session.ajax4.isEmpty());
    settle();

    EXPECT_EQ(
        transport->lastPosted(), DocumentUpload::uploadFields(QStringLiteral("K9"), QStringLiteral("1234")));
    const auto files = transport->files();
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(files[0].fieldName, QStringLiteral("fname"));
    EXPECT_EQ(files[0].fileName, QStringLiteral("1.PNG"));
    EXPECT_EQ(files[0].contentType, QStringLiteral("image/png"));
    // The bytes read from disk during the post must equal the posted part. The next two checks
    // then show that the JPG was converted to PNG at its full 64 × 48.
    EXPECT_EQ(whilePosted.content, files[0].content) << "what is sent is the file";
    EXPECT_EQ(whilePosted.format, QByteArray("png"));
    EXPECT_EQ(whilePosted.size, QSize(64, 48));

    EXPECT_EQ(dialogs.messages, lines({"Скан принят"}));
    EXPECT_FALSE(f().docLoadAniIndicator->isVisible());
    // After a done reply the button stays hidden, as the scan has been accepted; only a failed
    // upload brings it back.
    EXPECT_FALSE(f().pasLoad->isVisible());
}

TEST_F(UploadTest, CancelledDialogOrNobodySignedInSendsNothing)
{
    f().pasLoadClick(); // the dialog answers with no file
    EXPECT_EQ(platform.picks, 1);

    // With no customer number even a valid picture goes nowhere: the left menu opens instead,
    // nothing is written or posted, and the button stays in place.
    f().custID->setText(QString());
    f().TakePhotoFromLibraryAction1DidFinishTaking(picture("p.png", QSize(8, 8), "PNG"));
    EXPECT_TRUE(f().leftMenu->isOpen());
    settle();
    EXPECT_TRUE(transport->posted().isEmpty());
    EXPECT_FALSE(QFile::exists(uploaded()));
    EXPECT_TRUE(f().pasLoad->isVisible());
    EXPECT_FALSE(f().docLoadAniIndicator->isVisible());
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(UploadTest, UploadsThatEndWithoutAReplyGiveTheButtonBack)
{
    struct Case
    {
        // A row with its own content tests the reading of the file, and a row with nullptr uploads
        // a real picture and tests the post. The flag posted says whether a request is expected to
        // leave at all.
        const char *what;
        const char *file; // content of the picked file; nullptr: a real picture
        bool connects;
        const char *message; // start of the message
        bool posted;
    };
    const Case cases[] = {
        {"not an image", "just some text", true, "Не удалось прочитать изображение из файла «pick»", false},
        {"a truncated picture", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR", true, "Не удалось прочитать изображение",
            false},
        {"no connection", nullptr, false, "Не удалось отправить скан паспорта", true},
        {"an empty reply", nullptr, true, "Сервер не ответил на загрузку скана паспорта", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        dialogs = ScriptedDialogs();
        // The transport keeps its list of posts across the rows, so each row counts from where the
        // last one ended.
        const auto before = transport->posted().size();
        QString path = dir.filePath(QStringLiteral("pick"));
        QFile::remove(path);
        if (c.file) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(c.file));
        } else {
            path = picture("pick.png", QSize(10, 10), "PNG");
        }
        // Only rows that reach the post script a result; the others are refused while the picture
        // is being read and would leave it unused.
        if (c.posted && c.connects)
            transport->answer(QString());
        else if (c.posted)
            transport->fail();
        f().TakePhotoFromLibraryAction1DidFinishTaking(path);
        // This holds for the unreadable files too: the indicator appears before the upload's
        // thread has looked at the content.
        expectUploading();
        settle();
        EXPECT_EQ(transport->posted().size(), before + (c.posted ? 1 : 0));
        ASSERT_EQ(dialogs.messages.size(), 1);
        EXPECT_TRUE(dialogs.messages[0].startsWith(QString::fromUtf8(c.message)))
            << dialogs.messages[0].toStdString();
        EXPECT_FALSE(f().docLoadAniIndicator->isVisible());
        EXPECT_TRUE(f().pasLoad->isVisible());
    }
}

// A picture larger than a passport needs is read scaled down to 3000 points on its long side; a
// file whose header claims a picture too large to decode is refused before any decoding.
TEST_F(UploadTest, LargePicturesAreReadScaledAndHugeClaimsRefused)
{
    f().Timer1->setEnabled(false); // the replies below are for the uploads
    // A white 600 dpi A4 page with a passport's outline on it: about 120 KB of PNG, 133 MB decoded.
    QImage a4(4960, 7016, QImage::Format_RGB888);
    a4.fill(Qt::white);
    // The painter is a temporary that ends with this statement, so it has let go of the image
    // before save() reads it.
    QPainter(&a4).fillRect(400, 400, 2950, 2080, QColor(0x80, 0x20, 0x30));
    ASSERT_TRUE(a4.save(dir.filePath(QStringLiteral("a4.png")), "PNG"));
    // Lets go of the 4960 × 7016 pixels, as only the saved file is needed from here on.
    a4 = QImage();
    {
        // The block closes both files at its end, so that their bytes are on disk before an upload
        // opens them.
        QFile bomb(dir.filePath(QStringLiteral("bomb.png")));
        ASSERT_TRUE(bomb.open(QIODevice::WriteOnly));
        bomb.write(claimingPng(QSize(100000, 100000)));
        QFile text(dir.filePath(QStringLiteral("notes.png")));
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        text.write("not a picture at all");
    }
    picture("photo.jpg", QSize(640, 480), "JPG");

    struct Case
    {
        const char *what;
        const char *file;
        QSize sent; // invalid: nothing is sent
        const char *message; // start of the message, when there is one
    };
    // The A4 page is 7016 points high; brought down to 3000, its width becomes 4960 × 3000 / 7016
    // = 2120.9, cut to 2120. The photo is under the limit and keeps its size.
    const Case cases[] = {
        {"a photo", "photo.jpg", QSize(640, 480), nullptr},
        {"a 600 dpi A4 page", "a4.png", QSize(2120, 3000), nullptr},
        {"a file claiming 100000 x 100000", "bomb.png", QSize(),
            "Изображение в файле «bomb.png» слишком велико (100000 × 100000 точек)."},
        {"not an image", "notes.png", QSize(), "Не удалось прочитать изображение из файла «notes.png»"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        dialogs = ScriptedDialogs();
        const auto before = transport->files().size();
        if (c.sent.isValid())
            transport->answer(QStringLiteral("<r><done>Скан принят</done></r>"));
        decoderWarnings.clear();
        // The handler is global to the process, so it is installed for one upload only. It has to
        // stay until settle() returns, because the decoding happens on the upload's thread, and
        // the previous handler then goes back.
        const QtMessageHandler previous = qInstallMessageHandler(recordDecoderWarnings);
        f().TakePhotoFromLibraryAction1DidFinishTaking(dir.filePath(QString::fromLatin1(c.file)));
        settle();
        qInstallMessageHandler(previous);

        EXPECT_EQ(transport->files().size(), before + (c.sent.isValid() ? 1 : 0));
        if (c.sent.isValid()) {
            // A copy, because QBuffer needs an array it may modify. The size is read from the
            // posted bytes themselves, which shows that the scaled picture is what was sent.
            QByteArray sent = transport->files().value(transport->files().size() - 1).content;
            QBuffer buffer(&sent);
            EXPECT_EQ(QImageReader(&buffer, "png").size(), c.sent);
            EXPECT_EQ(dialogs.messages, lines({"Скан принят"}));
        } else {
            ASSERT_EQ(dialogs.messages.size(), 1);
            EXPECT_TRUE(dialogs.messages[0].startsWith(QString::fromUtf8(c.message)))
                << dialogs.messages[0].toStdString();
            EXPECT_TRUE(f().pasLoad->isVisible());
        }
        EXPECT_EQ(decoderWarnings, QStringList()) << "nothing was decoded past the decoder's limit";
    }
}

// The second picture differs in format and size, so seeing 7 × 9 during the second post shows that
// the file was written afresh and not reused. The error gives the button back and the later done
// takes it away.
TEST_F(UploadTest, ARefusedUploadCanBeRepeatedAndWritesTheFileAgain)
{
    watchTheFile();
    transport->answer(QStringLiteral("<r><error>Файл слишком большой</error></r>"));
    f().TakePhotoFromLibraryAction1DidFinishTaking(picture("a.png", QSize(30, 20), "PNG"));
    settle();
    EXPECT_TRUE(f().pasLoad->isVisible());
    EXPECT_EQ(whilePosted.size, QSize(30, 20));

    transport->answer(QStringLiteral("<r><done>ok</done></r>"));
    f().TakePhotoFromLibraryAction1DidFinishTaking(picture("b.bmp", QSize(7, 9), "BMP"));
    settle();
    EXPECT_EQ(whilePosted.size, QSize(7, 9));
    EXPECT_FALSE(f().pasLoad->isVisible());
    EXPECT_EQ(dialogs.messages, lines({"Файл слишком большой", "ok"}));
}

// "1.PNG" holds a passport: written for the owner alone, never through whatever another user
// left at the name, and gone once the post is over.
TEST_F(UploadTest, TheImageFileIsTheOwnersAloneAndGoneAfterThePost)
{
    const QString outside = dir.filePath(QStringLiteral("outside.png"));
    const QByteArray outsideBytes("not to be touched");
    // What already lies at the name 1.PNG when the upload begins.
    enum class AtTheName { Nothing, LinkToAFile, LinkToNothing, FileForAll };
    struct Case
    {
        const char *what;
        AtTheName planted;
        bool connects;
    };
    const Case cases[] = {
        {"nothing there, answered", AtTheName::Nothing, true},
        {"nothing there, no connection", AtTheName::Nothing, false},
        {"a link to another file", AtTheName::LinkToAFile, true},
        {"a link to a file not yet there", AtTheName::LinkToNothing, true},
        {"an earlier file readable by all", AtTheName::FileForAll, true},
    };
    watchTheFile();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        whilePosted = {};
        // Removing a link deletes the link and not its target, so the target is removed
        // separately. Otherwise a row would start with what the previous one planted.
        QFile::remove(uploaded());
        QFile::remove(outside);
        switch (c.planted) {
        case AtTheName::Nothing:
            break;
        case AtTheName::LinkToAFile: {
            QFile file(outside);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(outsideBytes);
            file.close();
            ASSERT_TRUE(QFile::link(outside, uploaded()));
            break;
        }
        case AtTheName::LinkToNothing:
            // Opening this link for writing would create the missing target, so the file outside
            // must still be absent at the end.
            ASSERT_TRUE(QFile::link(outside, uploaded()));
            break;
        case AtTheName::FileForAll: {
            QFile file(uploaded());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("old");
            file.close();
            // Writing into the existing file would keep these wide permissions, so the row passes
            // only if the upload replaces the file.
            ASSERT_TRUE(file.setPermissions(file.permissions() | QFile::ReadOther | QFile::ReadGroup));
            break;
        }
        }
        if (c.connects)
            transport->answer(QStringLiteral("<r><done>ok</done></r>"));
        else
            transport->fail();
        f().TakePhotoFromLibraryAction1DidFinishTaking(picture("p.png", QSize(12, 8), "PNG"));
        settle();

        EXPECT_TRUE(whilePosted.regular);
        // Only the group and other bits are kept by the mask and all must be clear; what the owner
        // may do is not compared.
        EXPECT_EQ(whilePosted.permissions
                & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                    | QFile::WriteOther | QFile::ExeOther),
            QFile::Permissions());
        EXPECT_EQ(whilePosted.size, QSize(12, 8));
        // exists() follows links and is false for one whose target is missing, so a leftover link
        // has to be asked for separately.
        EXPECT_FALSE(QFileInfo(uploaded()).exists() || QFileInfo(uploaded()).isSymLink())
            << "gone after the post";
        if (c.planted == AtTheName::LinkToAFile) {
            QFile file(outside);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), outsideBytes);
        } else {
            EXPECT_FALSE(QFileInfo::exists(outside)) << "nothing written through the link";
        }
        // The pattern also catches names that begin with 1.PNG, such as a temporary file left
        // beside it. The System filter makes the listing include broken links.
        EXPECT_TRUE(QDir(dir.path())
                        .entryList({QStringLiteral("1.PNG*")}, QDir::AllEntries | QDir::System)
                        .isEmpty());
    }
}

TEST_F(UploadTest, UploadSlotBlock)
{
    struct Case
    {
        const char *what;
        const char *reply;
        QStringList messages; // oneFailureText for a failure
        bool pasLoadShown;
    };
    // The last done or error decides about the button: done then error shows it, error then done
    // hides it. Other elements have no part in that. A reply that is not XML or has no children
    // gives one failure text and leaves the button hidden.
    const Case cases[] = {
        {"done", "<r><done>D</done></r>", lines({"D"}), false},
        {"error", "<r><error>E</error></r>", lines({"E"}), true},
        {"done then error: the last decides", "<r><done>D</done><error>E</error></r>", lines({"D", "E"}),
            true},
        {"error then done", "<r><error>E</error><done>D</done></r>", lines({"E", "D"}), false},
        {"other elements ignored", "<r><note>n</note><done>D</done></r>", lines({"D"}), false},
        {"no children", "<r/>", oneFailureText, false},
        {"not XML", "<r><done>", oneFailureText, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        dialogs = ScriptedDialogs();
        // Puts the window into the state of a running upload, since the reply is handed over here
        // without one.
        f().docLoadAniIndicator->show();
        f().pasLoad->hide();
        handOver(4, QString::fromUtf8(c.reply));
        expectTexts(dialogs.messages, c.messages);
        EXPECT_FALSE(f().docLoadAniIndicator->isVisible());
        EXPECT_EQ(f().pasLoad->isVisible(), c.pasLoadShown);
        // The slot is emptied after each kind of reply, the malformed ones included.
        EXPECT_TRUE(f().session.ajax4.isEmpty());
    }
}

#pragma once

#include <QString>
#include <QStringList>

namespace merko {

class Form;

// The passport scan: picked in the system's file dialog, written to "1.PNG" in the working
// directory (for the owner only, removed again once the post is over) and posted as the one
// multipart form, on a background thread. Its reply reaches the upload slot `ajax4`, whose
// block of the reply processor reports it.
namespace DocumentUpload {

// The file the image is written to while it is uploaded, in the working directory.
inline constexpr char uploadFileName[] = "1.PNG";

// The text parts of the form, in wire order.
QStringList uploadFields(const QString &cookie, const QString &custID);

// Asks for an image file and uploads it; a cancelled dialog does nothing.
void pasLoadClick(Form &f);
// Uploads the image in the file at `imagePath`. The file is read, decoded and encoded as PNG
// on the upload's thread, so a large photo never holds up the window.
void takeImage(Form &f, const QString &imagePath);
// The upload slot's block of the reply processor.
bool processReply(Form &f);

} // namespace DocumentUpload
} // namespace merko

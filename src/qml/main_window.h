#pragma once

class QQmlApplicationEngine;
class QQuickWindow;

namespace merko {

class TForm1;

// Loads the client's window for `form` into `engine`: Main.qml of the Merko module, with the
// form as its required property. Returns the window, or null when it did not load. Closing the
// window runs the form's FormClose (Main.qml).
QQuickWindow *loadMainWindow(QQmlApplicationEngine &engine, TForm1 *form);

} // namespace merko

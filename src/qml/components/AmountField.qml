import QtQuick
import Merko

// An amount edit: what the user types is limited to `typedLimit` characters, while a text
// the window puts in (a prefilled amount such as "1 182 000.50") shows whole.
CtlField {
    id: field
    property int typedLimit: 10
    // The text before the edit under way: an edit reports itself before the text change.
    property string before: ""

    inputMethodHints: Qt.ImhFormattedNumbersOnly
    Component.onCompleted: field.before = field.text
    onTextChanged: field.before = field.text
    onTextEdited: {
        const was = field.before
        const now = field.text
        if (now.length <= field.typedLimit || now.length <= was.length)
            return
        // The typed part is what differs between the texts before and after the edit; keep as
        // much of it as the limit leaves room for.
        let head = 0
        while (head < was.length && head < now.length && was[head] === now[head])
            ++head
        let tail = 0
        while (tail < was.length - head && tail < now.length - head
               && was[was.length - 1 - tail] === now[now.length - 1 - tail])
            ++tail
        const typed = now.length - head - tail
        const room = Math.max(0, field.typedLimit - head - tail)
        if (typed > room)
            field.remove(head + room, head + typed)
        field.ctl.text = field.text
    }
}

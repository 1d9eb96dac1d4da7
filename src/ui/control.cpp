/*
 * Gives the window's controls their stored properties and change signals. The setters here go
 * through one helper, so the view hears of a property only when its value really changed.
 */
#include "ui/control.h"

namespace merko {

Control::Control(const QString &name, QObject *parent) : QObject(parent) { setObjectName(name); }

namespace {
// The field is stored before the signal goes out, so a handler that reads the property back gets
// the new value. An equal value ends the call, which also stops two properties bound to each other
// from signalling forever.
template<typename T, typename Signal> void assign(Control *self, T &field, const T &value, Signal signal)
{
    if (field == value)
        return;
    field = value;
    emit(self->*signal)();
}
} // namespace

void Control::setText(const QString &text) { assign(this, m_text, text, &Control::textChanged); }
void Control::setPrompt(const QString &prompt) { assign(this, m_prompt, prompt, &Control::promptChanged); }
void Control::setVisible(bool visible) { assign(this, m_visible, visible, &Control::visibleChanged); }
void Control::setEnabled(bool enabled) { assign(this, m_enabled, enabled, &Control::enabledChanged); }
void Control::setTag(int tag) { assign(this, m_tag, tag, &Control::tagChanged); }
void Control::setTagString(const QString &tagString)
{
    assign(this, m_tagString, tagString, &Control::tagStringChanged);
}
// Leaves tagCents as it was; the exact amount is set separately.
void Control::setTagFloat(float tagFloat) { assign(this, m_tagFloat, tagFloat, &Control::tagFloatChanged); }
void Control::setColor(const QColor &color) { assign(this, m_color, color, &Control::colorChanged); }
void Control::setHeight(double height) { assign(this, m_height, height, &Control::heightChanged); }
void Control::setChecked(bool checked) { assign(this, m_checked, checked, &Control::checkedChanged); }

} // namespace merko

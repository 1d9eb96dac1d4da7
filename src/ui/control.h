#pragma once

#include "ui/money.h"

#include <QColor>
#include <QObject>
#include <QString>

namespace merko {

// One named control of the window. It holds what the rules read and set (text, prompt,
// visibility, the three tags, a colour, a row height); the view only draws it. The
// objectName is the control's name in the screen map. Kinds derive from it by its qualified
// name (`public merko::Control`), which is how the view's type information finds the base.
class Control : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QString prompt READ prompt WRITE setPrompt NOTIFY promptChanged)
    Q_PROPERTY(bool visible READ isVisible WRITE setVisible NOTIFY visibleChanged)
    Q_PROPERTY(bool enabled READ isEnabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(int tag READ tag WRITE setTag NOTIFY tagChanged)
    Q_PROPERTY(QString tagString READ tagString WRITE setTagString NOTIFY tagStringChanged)
    Q_PROPERTY(float tagFloat READ tagFloat WRITE setTagFloat NOTIFY tagFloatChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(double height READ height WRITE setHeight NOTIFY heightChanged)
    Q_PROPERTY(bool checked READ isChecked WRITE setChecked NOTIFY checkedChanged)

public:
    explicit Control(const QString &name, QObject *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    QString prompt() const { return m_prompt; }
    void setPrompt(const QString &prompt);
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible);
    void show() { setVisible(true); }
    void hide() { setVisible(false); }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    int tag() const { return m_tag; }
    void setTag(int tag);
    QString tagString() const { return m_tagString; }
    void setTagString(const QString &tagString);
    float tagFloat() const { return m_tagFloat; }
    void setTagFloat(float tagFloat);
    // Where the float tag carries money: the same amount exactly, which the money checks read.
    Cents tagCents() const { return m_tagCents; }
    void setTagCents(Cents cents) { m_tagCents = cents; }
    // Fill colour for shapes, font colour for labels; invalid means "as designed".
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    // Row height in logical units where a rule fixes one; 0 means "as designed".
    double height() const { return m_height; }
    void setHeight(double height);
    // Switches only.
    bool isChecked() const { return m_checked; }
    void setChecked(bool checked);

signals:
    void textChanged();
    void promptChanged();
    void visibleChanged();
    void enabledChanged();
    void tagChanged();
    void tagStringChanged();
    void tagFloatChanged();
    void colorChanged();
    void heightChanged();
    void checkedChanged();

private:
    QString m_text;
    QString m_prompt;
    bool m_visible = true;
    bool m_enabled = true;
    int m_tag = 0;
    QString m_tagString;
    float m_tagFloat = 0.0f;
    Cents m_tagCents;
    QColor m_color;
    double m_height = 0.0;
    bool m_checked = false;
};

} // namespace merko

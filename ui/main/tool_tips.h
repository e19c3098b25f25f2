#pragma once
// Every control's tip is set when the mouse moves over it, from the tip setting in force at
// that moment: the tip text while tips are on, the empty text while they are off.

#include "settings/settings_fields.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <functional>

class QWidget;

class ToolTips : public QObject {
    Q_OBJECT
public:
    // General tips follow "ToolTips"; the memory buttons follow "ButtonTips" instead.
    enum class Kind { General, MemoryButton };

    explicit ToolTips(const SettingsFields& cfg, QObject* parent = nullptr);

    void Bind(QWidget* control, const QString& text, Kind kind = Kind::General);
    void Bind(QWidget* control, std::function<QString()> text, Kind kind = Kind::General);
    // A tip that is set only while `when` holds; otherwise the control keeps the tip it has
    // (still emptied while tips are off).
    void BindWhen(QWidget* control, const QString& text, std::function<bool()> when);
    // For controls whose moves arrive at an inner widget (a list's viewport).
    void Bind(QWidget* moveSource, QWidget* control, std::function<QString()> text, Kind kind);

    bool Allowed(Kind kind) const { return kind == Kind::General ? cfg_.ToolTips : cfg_.ButtonTips; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Entry {
        QWidget* control;
        std::function<QString()> text;
        Kind kind;
        std::function<bool()> when;  // unset: always
    };
    const SettingsFields& cfg_;
    QHash<QObject*, Entry> entries_;
};

#include "ui/main/tool_tips.h"

#include <QEvent>
#include <QWidget>

ToolTips::ToolTips(const SettingsFields& cfg, QObject* parent) : QObject(parent), cfg_(cfg) {}

void ToolTips::Bind(QWidget* control, const QString& text, Kind kind) {
    Bind(
        control, control, [text] { return text; }, kind);
}

void ToolTips::Bind(QWidget* control, std::function<QString()> text, Kind kind) {
    Bind(control, control, std::move(text), kind);
}

void ToolTips::Bind(QWidget* moveSource, QWidget* control, std::function<QString()> text, Kind kind) {
    // Without tracking, a widget only sees moves while a button is held.
    moveSource->setMouseTracking(true);
    moveSource->installEventFilter(this);
    // A screen reader reads the tip as the control's description, whatever the tip setting.
    control->setAccessibleDescription(text().trimmed());
    entries_.insert(moveSource, Entry{control, std::move(text), kind, {}});
    connect(moveSource, &QObject::destroyed, this, [this](QObject* gone) { entries_.remove(gone); });
}

void ToolTips::BindWhen(QWidget* control, const QString& text, std::function<bool()> when) {
    Bind(control, text);
    entries_[control].when = std::move(when);
}

bool ToolTips::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        // Reached by the keyboard: a tip that changes (the step in the up/down tips) is read
        // as it is now.
        if (const auto it = entries_.constFind(watched); it != entries_.constEnd())
            it->control->setAccessibleDescription(it->text().trimmed());
    } else if (event->type() == QEvent::MouseMove) {
        const auto it = entries_.constFind(watched);
        if (it == entries_.constEnd()) return false;
        // Tips show on a window that is not the active one too: the operator often points at
        // the panel while another program has the keyboard.
        if (QWidget* window = it->control->window(); !window->testAttribute(Qt::WA_AlwaysShowToolTips))
            window->setAttribute(Qt::WA_AlwaysShowToolTips);
        if (!Allowed(it->kind))
            it->control->setToolTip(QString());
        else if (!it->when || it->when())
            it->control->setToolTip(it->text());
    }
    return false;
}

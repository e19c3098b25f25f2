#include "ui/widgets/accessible_reading.h"

#include <QAccessibleWidget>
#include <QDialog>
#include <QMainWindow>
#include <QPointer>
#include <QWidget>

namespace {

// Holds a widget's reading as its child, where the interface factory finds it.
class ReadingHolder : public QObject {
    Q_OBJECT
public:
    ReadingHolder(QWidget* widget, AccessibleReading reading) : QObject(widget), reading_(std::move(reading)) {}
    const AccessibleReading& Reading() const { return reading_; }

private:
    AccessibleReading reading_;
};

ReadingHolder* HolderOf(const QObject* object) {
    return object ? object->findChild<ReadingHolder*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

class ReadingInterface : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    ReadingInterface(QWidget* widget, ReadingHolder& holder)
        : QAccessibleWidget(widget, holder.Reading().role), holder_(&holder) {}

    QString text(QAccessible::Text t) const override {
        if (holder_) {
            const AccessibleReading& r = holder_->Reading();
            if (t == QAccessible::Name && r.name) return r.name();
            if (t == QAccessible::Value && r.value) return r.value();
        }
        return QAccessibleWidget::text(t);
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface && Level()) return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QVariant currentValue() const override {
        const std::optional<double> level = Level();
        return level ? QVariant(*level) : QVariant();
    }
    // The level is the operator's to turn with the part itself, where its keys are.
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override {
        return holder_ && holder_->Reading().maximum ? QVariant(holder_->Reading().maximum()) : QVariant();
    }
    QVariant minimumValue() const override {
        return holder_ && holder_->Reading().minimum ? QVariant(holder_->Reading().minimum()) : QVariant();
    }
    QVariant minimumStepSize() const override { return {}; }

private:
    std::optional<double> Level() const {
        if (!holder_ || !holder_->Reading().level) return std::nullopt;
        return holder_->Reading().level();
    }
    QPointer<ReadingHolder> holder_;
};

QAccessibleInterface* Factory(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    // Asked once per class of the widget, from the most derived one up: answer at the first.
    if (!widget || className != QLatin1String(object->metaObject()->className())) return nullptr;
    if (ReadingHolder* holder = HolderOf(widget)) return new ReadingInterface(widget, *holder);
    // A window of the program's own class that is neither a dialog nor a main window would be
    // read as a plain filler.
    const QMetaObject* mo = object->metaObject();
    if (widget->isWindow() && mo->superClass() == &QWidget::staticMetaObject)
        return new QAccessibleWidget(widget, QAccessible::Window);
    return nullptr;
}
}  // namespace

void ReadPlainWindowsAsWindows() {
    static const bool installed = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    Q_UNUSED(installed);
}

void SetAccessibleReading(QWidget* widget, AccessibleReading reading) {
    ReadPlainWindowsAsWindows();
    delete HolderOf(widget);
    new ReadingHolder(widget, std::move(reading));
    // Setting a description or a name asks for the interface: one asked for before the reading
    // was given stands in the cache and is replaced.
    if (QAccessibleInterface* cached = QAccessible::queryAccessibleInterface(widget);
        cached && !dynamic_cast<ReadingInterface*>(cached)) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(cached));
    }
}

namespace {
std::function<void(QAccessibleEvent&)>& Listener() {
    static std::function<void(QAccessibleEvent&)> listener;
    return listener;
}

void Send(QAccessibleEvent& event) {
    if (Listener()) Listener()(event);
    QAccessible::updateAccessibility(&event);
}
}  // namespace

void ListenToReadings(std::function<void(QAccessibleEvent&)> listener) { Listener() = std::move(listener); }

void AnnounceReading(QWidget* widget) {
    if (!QAccessible::isActive() && !Listener()) return;
    const ReadingHolder* holder = HolderOf(widget);
    if (!holder) return;
    QAccessibleEvent named(widget, QAccessible::NameChanged);
    Send(named);
    const AccessibleReading& r = holder->Reading();
    if (r.value || r.level) {
        const std::optional<double> level = r.level ? r.level() : std::nullopt;
        QAccessibleValueChangeEvent changed(widget, level ? QVariant(*level) : QVariant(r.value()));
        Send(changed);
    }
}

#include "accessible_reading.moc"

#pragma once
// Writes a data file (button memories, schedule) soon after its content changes, so that a
// crash or a power cut loses nothing, without a write for every one of a burst of changes:
// the write follows a short quiet time after the last change, and never comes later than a
// hard limit after the first unsaved one (a burst that does not stop is still saved).

#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>

class DebouncedSave : public QObject {
    Q_OBJECT
public:
    static constexpr int kQuietMs = 400;
    static constexpr int kLimitMs = 2000;

    // write saves the content whole; false with *error naming the file when it could not.
    using Writer = std::function<bool(QString* error)>;
    explicit DebouncedSave(Writer write, QObject* parent = nullptr);

    // The content changed: the write follows after the quiet time. The orderly end writes the
    // file whole anyway, whatever waits here.
    void Changed();

    // Told once per run of failed writes, with the writer's text; a change that is not saved
    // stays pending and is tried again at the next change.
    std::function<void(const QString& error)> onFailed;

    QTimer& QuietTimer() { return quiet_; }
    QTimer& LimitTimer() { return limit_; }

private:
    void Write();

    Writer write_;
    QTimer quiet_;
    QTimer limit_;
    bool pending_ = false;
    bool failing_ = false;
};

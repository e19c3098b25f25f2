#pragma once
// Turns SIGTERM and SIGINT (a desktop logout, Ctrl-C) into a Qt signal on the event loop, so
// they end the program through the same orderly shutdown as closing the window.

#include <QObject>

class QSocketNotifier;

class TerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

signals:
    void terminationRequested(int signalNumber);

private:
    QSocketNotifier* notifier_ = nullptr;
};

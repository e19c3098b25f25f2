#pragma once
// The on/off switch that network control and the web page share: a setting that starts the
// server with the program, a checkable "Options" item that switches the setting and the server
// together and shows the server's status, and the warning about a server reachable from other
// machines, told once a run. Written once, so the two ways in from outside never drift apart in
// how they are switched, told or remembered.

#include <QString>
#include <cstdint>
#include <functional>
#include <utility>

class OperatorDialogs;
class QAction;
class QWidget;

class ServerSwitch {
public:
    // What the switch needs of a server; Adapt fills it from any server with the usual members.
    struct Server {
        std::function<bool(quint16 port)> start;
        std::function<void()> stop;
        std::function<bool()> isListening;
        std::function<QString()> statusText, errorText, exposureWarning;
    };
    template <class S>
    static Server Adapt(S& s, std::function<bool(quint16 port)> start) {
        return {std::move(start),
                [&s] { s.Stop(); },
                [&s] { return s.IsListening(); },
                [&s] { return s.StatusText(); },
                [&s] { return s.ErrorText(); },
                [&s] { return s.ExposureWarning(); }};
    }

    // enabled and port are the settings' fields, which outlive the switch; itemText makes the
    // item's text from the server's status; title heads what the operator is told.
    ServerSwitch(Server server, bool& enabled, int32_t& port, QAction* item, QString (*itemText)(const QString&),
                 OperatorDialogs& dialogs, QWidget* window, QString title);

    // Starts the server when the setting asks for it; false when it was asked and could not.
    bool StartFromSettings();
    // On for this run on that port, whatever the setting says; false when it cannot listen.
    bool Start(quint16 port);
    // The menu item: switches the setting and the server; a port that cannot be used stays
    // chosen, and the operator is told why.
    void Toggle();
    // The item's text and check follow the server.
    void ShowStatus();

private:
    Server server_;
    bool& enabled_;
    int32_t& port_;
    QAction* item_;
    QString (*itemText_)(const QString&);
    OperatorDialogs& dialogs_;
    QWidget* window_;
    QString title_;
    bool warned_ = false;  // the exposure is told once a run
};

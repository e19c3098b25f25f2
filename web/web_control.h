#pragma once
// The page's view of the receiver: what it shows, as one JSON text, and its changes carried
// out by the receiver procedures a click on the front panel runs, so the display, the VFO
// strings and the history follow a page exactly as they follow the panel.

#include "core/radio.h"
#include "remote/radio_rig_control.h"
#include "web/web_message.h"

#include <QByteArray>
#include <QString>
#include <functional>

// The presence as the page's state names it: "answering", "silent" or "absent".
const char* PresenceName(Presence presence);

class WebControl {
public:
    explicit WebControl(Radio& radio);

    // The station on the air at a frequency (MHz), "" for none; nothing shown while unset.
    std::function<QString(double)> stationAt;

    WebLimits Limits() const;
    // Carries out a parsed control command; false when the program refused it (nothing sent).
    bool Apply(const WebCommand& command);

    // The receiver's state as the page shows it, with whether the receiver answers. Readings
    // change it four times a second, so a caller compares texts rather than fields.
    QByteArray StateJson() const;
    // The band table (number, name, edges), sent once to a page that says hello.
    QByteArray BandsJson() const;

private:
    Radio& radio_;
    Context& ctx_;
    RadioRigControl rig_;
};

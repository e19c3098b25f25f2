#pragma once
// The page's view of the receiver: what it shows, as one JSON text, and its changes carried
// out by the receiver procedures a click on the front panel runs, so the display, the VFO
// strings and the history follow a page exactly as they follow the panel.

#include "core/main_timer.h"
#include "core/radio.h"
#include "database/mem_array.h"
#include "memories/button_memories.h"
#include "remote/radio_rig_control.h"
#include "web/web_message.h"

#include <QByteArray>
#include <QString>
#include <functional>

// The presence as the page's state names it: "answering", "silent" or "absent".
const char* PresenceName(Presence presence);

class WebControl {
public:
    // The bands, the station list, the memories and the program's UTC minute are read for the
    // page; the receiver's state through its views.
    WebControl(Radio& radio, const BandTable& bands, const FrequencyList& freqList, const ButtonMemories& buttons,
               const TimerState& utc);

    // The station on the air at a frequency (MHz), "" for none; nothing shown while unset.
    std::function<QString(double)> stationAt;
    // Tunes to an entry of the frequency list as a click on its line does.
    std::function<void(int entry)> tuneToEntry;

    WebLimits Limits() const;
    // Carries out a parsed control command; false when the program refused it (nothing sent).
    bool Apply(const WebCommand& command);
    // A typed frequency, tuned as the panel's typed entry tunes: "" when it was tuned, else
    // why not ("35 MHz is out of range (0.005 to 30 MHz)").
    QString Enter(const QString& text);

    // The receiver's state as the page shows it, with whether the receiver answers. Readings
    // change it four times a second, so a caller compares texts rather than fields.
    QByteArray StateJson() const;
    // The band table (number, name, edges), sent once to a page that says hello.
    QByteArray BandsJson() const;
    // The stations of the open frequency list on the air now (the list's own on-air rule) within
    // a band of the table (0: all), in the order of frequency; at most kMaxOnAir of them, with
    // how many there are.
    static constexpr int kMaxOnAir = 400;
    QByteArray OnAirJson(int band = 0) const;
    // The captions of the current bank's memory buttons.
    QByteArray ButtonsJson() const;

private:
    int CurrentBank() const;

    Radio& radio_;
    const ReceiverState& rx_;
    const SettingsFields& cfg_;
    const AudioState& audio_;
    const BandTable& bands_;
    const FrequencyList& freqList_;
    const ButtonMemories& buttons_;
    const TimerState& utc_;
    RadioRigControl rig_;
};

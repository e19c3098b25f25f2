#pragma once
// The eight most recently visited receiver states behind the History menu, newest at the
// bottom. Kept only for the run.

#include "core/receiver_setting.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

struct History {
    // Slots 0..7 are the shown entries; once the history is full, slot 8 holds a working copy
    // of the newest one. Slot 9 is never used.
    std::array<QString, 10> Fifo;
    // Slot of the newest entry: -1 while empty, 0..7 while filling, 8 once full.
    int16_t FifoIndex = -1;
    // Captions of the history menu's eight items. They are written only when entries are made, in
    // the display format of that moment, so a later format change leaves them as they were.
    std::array<QString, 8> Captions;
};

struct HistoryRules {
    bool CheckLastOnly = false;  // "Allow Dupes": refuse only a repeat of the newest entry
    bool SweepActive = false;    // a sweep's passing frequencies never enter the history
    bool KHZ = false;            // display format for the captions written now
    // The name of a station of the frequency list on this frequency (MHz), empty when none.
    std::function<QString(double)> StationName;
};

// Offers one VFO state string to the history. Only the frequency (the item before the first
// comma, as a number) decides whether it is a duplicate. True when it was entered.
bool StorToFifo(History& history, const QString& vfoString, const HistoryRules& rules);

// "Clear ALL": every shown entry and caption empty, the history empty.
void ClearHistory(History& history);

// The state behind menu item 0..7, nothing for an empty item. Recalling never reorders.
std::optional<QString> HistoryEntry(const History& history, int item);

// The frequency of a menu caption: "09580.000 kHz" or "09.580000 mHz".
QString HistoryCaption(const QString& vfoString, bool khz);
// A whole menu caption: the frequency, the mode and the station's name when there is one, so
// that two visits of one frequency in different modes can be told apart:
// "09580.000 kHz  AM  Radio Australia".
QString HistoryItemCaption(const QString& vfoString, bool khz, const QString& stationName);

// One tick of a timer that makes automatic history entries: counts it and tells whether an
// entry is due (the count exceeded the trip), restarting the count then. The main window's
// timer trips at "AutoHistoryTrip", the Mini window's at a fifth of it.
bool AutoHistoryTick(int32_t& count, int32_t trip);

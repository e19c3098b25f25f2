#pragma once
// The band selector's rules: what its boxes show for a band, where "Tune" goes, and the mode
// and step a band's description asks for.

#include "core/band_table.h"
#include "settings/settings_fields.h"

#include <QString>
#include <cstdint>

class Radio;

// Where in a band to tune (WhichTuneTo).
enum class BandTuneTo { Low = 0, Center = 1, High = 2 };

// The mode named by the description's last three characters, trimmed and upper-cased ("usb",
// " AM" and "CW" name one, "CW " does not): "AM", "LSB", "USB", "CW", or "" for none.
QString BandModeName(const QString& desc);
// An edge in the display's unit: kHz as "##000", MHz as "#0.000".
QString BandEdgeText(double edgeMHz, bool khz);
double BandTunePoint(const BandRecord& band, BandTuneTo where);
// The stored tune point as the option it chooses; anything but 0 or 2 reads as the centre.
BandTuneTo BandTuneToFor(double whichTuneTo);
// The stored band number kept within the table: 1..count, 0 when there are no bands.
int BandSelectionWithin(int lastSelection, int bandCount);

// What tuning to a band asks of the receiver.
struct BandTune {
    double freqMHz = 0;
    int modeIndex = 0;  // 1..4 as the mode buttons; 0 leaves mode and step as they are
    int32_t stepHz = 0;
};
BandTune PlanBandTune(const BandRecord& band, BandTuneTo where, const SettingsFields& cfg);

// Applies a band: the frequency, the mode button and step when the band names a mode, and the
// whole state sent again through the active VFO's string; the audio stays silenced while the
// mode changes.
void TuneToBand(Radio& radio, const BandTune& tune);

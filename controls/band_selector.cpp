#include "controls/band_selector.h"

#include "core/radio.h"
#include "core/tables.h"
#include "core/text_format.h"
#include "core/units.h"

#include <algorithm>

QString BandModeName(const QString& desc) {
    const QString mode = desc.right(3).trimmed().toUpper();
    if (mode == u"AM" || mode == u"LSB" || mode == u"USB" || mode == u"CW") return mode;
    return QString();
}

QString BandEdgeText(double edgeMHz, bool khz) {
    return khz ? FormatNumber(edgeMHz * kKHzPerMHz, QStringLiteral("##000"))
               : FormatNumber(edgeMHz, QStringLiteral("#0.000"));
}

double BandTunePoint(const BandRecord& band, BandTuneTo where) {
    switch (where) {
    case BandTuneTo::Low: return band.Low;
    case BandTuneTo::High: return band.High;
    case BandTuneTo::Center: break;
    }
    return band.Low + (band.High - band.Low) / 2;
}

BandTuneTo BandTuneToFor(double whichTuneTo) {
    if (whichTuneTo == 0) return BandTuneTo::Low;
    if (whichTuneTo == 2) return BandTuneTo::High;
    return BandTuneTo::Center;
}

int BandSelectionWithin(int lastSelection, int bandCount) {
    if (bandCount <= 0) return 0;
    return std::clamp(lastSelection, 1, bandCount);
}

BandTune PlanBandTune(const BandRecord& band, BandTuneTo where, const SettingsFields& cfg) {
    BandTune tune;
    tune.freqMHz = BandTunePoint(band, where);
    const QString mode = BandModeName(band.Desc);
    if (mode == u"AM") {
        tune.modeIndex = 1;
        tune.stepHz = cfg.AMDefStep;
    } else if (mode == u"LSB") {
        tune.modeIndex = 2;
        tune.stepHz = cfg.SSBDefStep;
    } else if (mode == u"USB") {
        tune.modeIndex = 3;
        tune.stepHz = cfg.SSBDefStep;
    } else if (mode == u"CW") {
        tune.modeIndex = 4;
        tune.stepHz = cfg.CWDefStep;
    }
    return tune;
}

void TuneToBand(Radio& radio, const BandTune& tune) {
    radio.TakeFrequency(tune.freqMHz);
    if (tune.modeIndex >= 1 && tune.modeIndex <= 4) {
        radio.TakeStep(tune.stepHz);
        // The mode press sets the mode's filter, step and display; the state string below sends
        // all of it, inside its mute, so the press itself sends nothing (it would send the mode,
        // the filter and a retune twice, and mute twice, and its audio restore would come before
        // the state string's own).
        const Radio::Quiet quiet(radio);
        radio.SetMode(QString::fromLatin1(Tables::ModeNames[tune.modeIndex]), Radio::Again::Send);
    }
    // It ends with the audio restored: no second restore after it.
    radio.StringToVFO(radio.BuildVfoString());
}

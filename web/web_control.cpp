#include "web/web_control.h"

#include "core/band_selector.h"
#include "core/tables.h"
#include "core/units.h"
#include "spectrum/audio_tuning.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cmath>

namespace {
constexpr double kNeedleTop = 10;  // the meter's needle scale
}  // namespace

const char* PresenceName(Presence presence) {
    switch (presence) {
    case Presence::Answering: return "answering";
    case Presence::Silent: return "silent";
    case Presence::Absent: return "absent";
    }
    return "absent";
}

WebControl::WebControl(Radio& radio) : radio_(radio), ctx_(radio.ctx()), rig_(radio) {}

WebLimits WebControl::Limits() const {
    WebLimits limits;
    limits.minHz = ctx_.cfg.MinFreq * kHzPerMHz;
    limits.maxHz = ctx_.cfg.MaxFreq * kHzPerMHz;
    limits.bandCount = UsableBandCount(ctx_.bands);
    return limits;
}

bool WebControl::Apply(const WebCommand& c) {
    using Kind = WebCommand::Kind;
    switch (c.kind) {
    case Kind::Tune: return rig_.SetFrequencyHz(c.value);
    case Kind::Step:
    case Kind::Digit: {
        // As the wheel over the knob or a digit: the steps at once, one tuning command.
        const int32_t unit = c.kind == Kind::Step ? ctx_.rx.CurStepHz : Tables::DigitPlaceValues[c.place];
        radio_.StepBy(c.value * unit);
        return true;
    }
    case Kind::Mode:
        for (int i = 1; i < static_cast<int>(Tables::ModeNames.size()); ++i)
            if (c.text == QLatin1String(Tables::ModeNames[i])) {
                radio_.ModeButtonPressed(i);
                return true;
            }
        return false;
    case Kind::Filter: {
        const int number = FilterNumberForWidth(static_cast<int16_t>(c.value));
        if (number != ctx_.rx.CurFilterNumber) radio_.SelectFilterRow(FilterRowFor(number));
        return true;
    }
    case Kind::Agc:
        if (c.value < 1 || c.value > 3) return false;
        radio_.FixAGC(c.value);
        return true;
    case Kind::StepSize: return rig_.SetTuningStepHz(c.value);
    case Kind::Volume: return rig_.SetAfLevel(c.level);
    case Kind::Squelch: return rig_.SetSquelchLevel(c.level);
    case Kind::Band: {
        if (c.value < 1 || c.value > UsableBandCount(ctx_.bands)) return false;
        TuneToBand(radio_, PlanBandTune(ctx_.bands.Bands[c.value], BandTuneToFor(ctx_.cfg.WhichTuneTo), ctx_.cfg));
        return true;
    }
    case Kind::AudioTap: {
        // As a click on the program's own waterfall: the signal heard there on its beat note
        // (CW) or at zero beat.
        const double f = RetuneForAudio(ctx_.rx, c.value);
        return rig_.SetFrequencyHz(f * kHzPerMHz);
    }
    default: return false;
    }
}

QByteArray WebControl::StateJson() const {
    const auto& rx = ctx_.rx;
    const double full = rig_.MeterFullScale();
    // The strength network clients read too: from every reading, whatever the panel's needles show.
    const double needle = full > 0 ? std::clamp(kNeedleTop * rig_.AveragedReading() / full, 0.0, kNeedleTop) : 0;
    QJsonObject o{
        {QStringLiteral("t"), QStringLiteral("state")},
        {QStringLiteral("hz"), rig_.FrequencyHz()},
        {QStringLiteral("mode"), rx.CurModeName.trimmed()},
        {QStringLiteral("filter"), FilterWidthOf(rx.CurFilterNumber)},
        {QStringLiteral("agc"), rx.CurAGC},
        {QStringLiteral("step"), rx.CurStepHz},
        {QStringLiteral("stepLabel"), StepLabelFor(rx.CurStepHz).trimmed()},
        {QStringLiteral("needle"), std::round(needle * 100) / 100},
        {QStringLiteral("volume"), std::round(rig_.AfLevel() * 1000) / 1000},
        {QStringLiteral("squelch"), std::round(rig_.SquelchLevel() * 1000) / 1000},
        {QStringLiteral("muted"), ctx_.audio.Muted},
        {QStringLiteral("band"), BandLabelFor(ctx_.bands, rx.CurFreqMHz)},
        {QStringLiteral("station"), stationAt ? stationAt(rx.CurFreqMHz) : QString()},
        // Whether the port is open, for pages that read only that; the presence says more.
        {QStringLiteral("link"), radio_.Link().LinkUp()},
        {QStringLiteral("presence"), QLatin1String(PresenceName(radio_.Link().CurrentPresence()))},
    };
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

QByteArray WebControl::BandsJson() const {
    QJsonArray bands;
    const int count = UsableBandCount(ctx_.bands);
    for (int i = 1; i <= count; ++i) {
        const BandRecord& b = ctx_.bands.Bands[i];
        bands.append(QJsonObject{{QStringLiteral("n"), i},
                                 {QStringLiteral("name"), b.Name.trimmed()},
                                 {QStringLiteral("low"), b.Low},
                                 {QStringLiteral("high"), b.High}});
    }
    QJsonArray filters, steps;
    for (const int w : Tables::FilterWidths) filters.append(w);
    for (std::size_t i = 0; i < Tables::StepValues.size(); ++i)
        steps.append(QJsonObject{{QStringLiteral("hz"), Tables::StepValues[i]},
                                 {QStringLiteral("label"), QString::fromLatin1(Tables::StepLabels[i]).trimmed()}});
    return QJsonDocument(QJsonObject{{QStringLiteral("t"), QStringLiteral("tables")},
                                     {QStringLiteral("bands"), bands},
                                     {QStringLiteral("filters"), filters},
                                     {QStringLiteral("steps"), steps},
                                     {QStringLiteral("minHz"), ctx_.cfg.MinFreq * kHzPerMHz},
                                     {QStringLiteral("maxHz"), ctx_.cfg.MaxFreq * kHzPerMHz}})
        .toJson(QJsonDocument::Compact);
}

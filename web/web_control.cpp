#include "web/web_control.h"

#include "controls/band_selector.h"
#include "controls/keypad_entry.h"
#include "core/tables.h"
#include "core/units.h"
#include "database/mem_list.h"
#include "memories/button_rules.h"
#include "web/web_entry.h"
#include "spectrum/audio_tuning.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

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
        return radio_.StepBy(c.value * unit);
    }
    case Kind::Mode: return radio_.SetMode(c.text);
    case Kind::Filter: return radio_.SetFilter(FilterNumberForWidth(static_cast<int16_t>(c.value)));
    case Kind::Agc: return radio_.SetAgc(c.value);
    case Kind::StepSize: return rig_.SetTuningStepHz(c.value);
    case Kind::Volume: return rig_.SetAfLevel(c.level);
    case Kind::Squelch: return rig_.SetSquelchLevel(c.level);
    case Kind::Band: {
        if (c.value < 1 || c.value > UsableBandCount(ctx_.bands)) return false;
        TuneToBand(radio_, PlanBandTune(ctx_.bands.Bands[c.value], BandTuneToFor(ctx_.cfg.WhichTuneTo), ctx_.cfg));
        return true;
    }
    case Kind::Entry: return Enter(c.text).isEmpty();
    case Kind::Station:
        if (!tuneToEntry || !ctx_.freqList.IsEntry(c.value)) return false;
        tuneToEntry(c.value);
        return true;
    case Kind::Memory: {
        // As its function key: an empty button leaves the receiver as it is.
        const auto entry = RecallButtonByKey(ctx_.buttons, CurrentBank(), c.value);
        return entry && radio_.StringToVFO(*entry);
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

int WebControl::CurrentBank() const { return std::clamp<int>(ctx_.cfg.BankNumber, 0, 7); }

QString WebControl::Enter(const QString& text) {
    const WebEntry entry = ReadWebEntry(text, ctx_.cfg);
    if (entry.mhz) TuneToKeypadEntry(radio_, *entry.mhz);
    return entry.refusal;
}

QByteArray WebControl::StateJson() const {
    const auto& rx = ctx_.rx;
    const double full = rig_.MeterFullScale();
    // The strength network clients read too: from every reading, whatever the panel's needles show.
    const double needle = full > 0 ? std::clamp(kNeedleTop * rig_.AveragedReading() / full, 0.0, kNeedleTop) : 0;
    // Where the squelch opens, on the needle's scale: the squelch compares raw readings with it.
    const double squelchMark = full > 0 ? std::clamp(kNeedleTop * ctx_.audio.SquelchKnob / full, 0.0, kNeedleTop) : 0;
    // The strength below the meter's full scale; nothing while there is no reading to tell.
    const std::optional<double> mean = radio_.Link().Strength().Mean();
    const QJsonValue db = full > 0 && mean && *mean > 0 ? QJsonValue(std::round(200 * std::log10(*mean / full)) / 10)
                                                        : QJsonValue(QJsonValue::Null);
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
        {QStringLiteral("squelchOpen"), ctx_.audio.SquelchOpen},
        {QStringLiteral("squelchMark"), std::round(squelchMark * 100) / 100},
        {QStringLiteral("db"), db},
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
    // As the panel's band label names a band, so that "40m Ham" and "31m BC" tell themselves
    // apart; the parts of one band (its CW and phone ends) by their mode as well.
    std::vector<QString> labels(static_cast<size_t>(count) + 1);
    std::map<QString, int> uses;
    for (int i = 1; i <= count; ++i)
        ++uses[labels[static_cast<size_t>(i)] = BandLabelOf(ctx_.bands.Bands[i]).trimmed()];
    for (int i = 1; i <= count; ++i) {
        const BandRecord& b = ctx_.bands.Bands[i];
        QString& label = labels[static_cast<size_t>(i)];
        const QString mode = BandModeName(b.Desc);
        if (uses[label] > 1 && !mode.isEmpty()) label += u' ' + mode;
        bands.append(QJsonObject{{QStringLiteral("n"), i},
                                 {QStringLiteral("name"), b.Name.trimmed()},
                                 {QStringLiteral("label"), label},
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

QByteArray WebControl::OnAirJson(int band) const {
    const FrequencyList& list = ctx_.freqList;
    const bool inBand = band >= 1 && band <= UsableBandCount(ctx_.bands);
    const BandRecord& edges = ctx_.bands.Bands[inBand ? static_cast<size_t>(band) : 0];
    MemListFilter filter;
    filter.onAirOnly = true;
    filter.now = ctx_.timers.UtcHHMM;
    filter.weekday = ctx_.timers.UtcWeekday;
    QList<int> entries = FillMemList(list, filter).entryNumbers;
    if (inBand)
        entries.removeIf([&](int n) {
            const double f = list.MemArray[n].Frequency;
            return f < edges.Low || f > edges.High;
        });
    std::stable_sort(entries.begin(), entries.end(),
                     [&list](int a, int b) { return list.MemArray[a].Frequency < list.MemArray[b].Frequency; });
    QJsonArray stations;
    for (const int n : entries) {
        if (stations.size() >= kMaxOnAir) break;
        const MemEntry& e = list.MemArray[n];
        stations.append(QJsonObject{{QStringLiteral("n"), n},
                                    {QStringLiteral("mhz"), e.Frequency},
                                    {QStringLiteral("name"), e.Name.trimmed()},
                                    {QStringLiteral("mode"), e.Mode.trimmed()},
                                    {QStringLiteral("language"), e.Language.trimmed()},
                                    {QStringLiteral("location"), e.Location.trimmed()}});
    }
    return QJsonDocument(QJsonObject{{QStringLiteral("t"), QStringLiteral("onair")},
                                     {QStringLiteral("band"), inBand ? band : 0},
                                     {QStringLiteral("stations"), stations},
                                     {QStringLiteral("total"), static_cast<int>(entries.size())}})
        .toJson(QJsonDocument::Compact);
}

QByteArray WebControl::ButtonsJson() const {
    const int bank = CurrentBank();
    const auto captions = BankCaptions(ctx_.buttons, bank, ctx_.cfg.KHZ);
    QJsonArray buttons;
    for (int i = 0; i < kButtonsPerBank; ++i)
        buttons.append(QJsonObject{{QStringLiteral("n"), i + 1},
                                   {QStringLiteral("caption"), captions[static_cast<size_t>(i)].trimmed()},
                                   {QStringLiteral("set"), RecallButtonByKey(ctx_.buttons, bank, i + 1).has_value()}});
    return QJsonDocument(QJsonObject{{QStringLiteral("t"), QStringLiteral("buttons")},
                                     {QStringLiteral("bank"), bank + 1},
                                     {QStringLiteral("buttons"), buttons}})
        .toJson(QJsonDocument::Compact);
}

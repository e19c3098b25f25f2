/*
 * Translates between a web page and the radio: commands become receiver actions, and the
 * receiver's state and tables become compact JSON. Apply switches on the command's kind and
 * returns false for what it refuses; typed frequencies go through Enter. The JSON methods change
 * nothing and build their text anew from the referenced objects at each call, with a "t" member
 * naming the kind of message. The numbers they send for bands, stations and memory buttons are the
 * ones Apply expects back, so both sides must change together.
 */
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
// StateJson scales the strength and the squelch mark to run from 0 to this value, so the two can
// be drawn on one scale.
constexpr double kNeedleTop = 10;  // the meter's needle scale
}  // namespace

const char* PresenceName(Presence presence) {
    switch (presence) {
    case Presence::Answering: return "answering";
    case Presence::Silent: return "silent";
    case Presence::Absent: return "absent";
    }
    // Reached only by a value outside the enumerators; the switch has no default, so a compiler
    // can warn when a new one is not handled.
    return "absent";
}

// Keeps references and copies none of the tables, so everything passed in must outlive this
// object. stationAt and tuneToEntry start unset, and the methods that use them check for that.
WebControl::WebControl(Radio& radio, const BandTable& bands, const FrequencyList& freqList,
                       const ButtonMemories& buttons, const TimerState& utc)
    : radio_(radio),
      rx_(radio.State()),
      cfg_(radio.Settings()),
      audio_(radio.Audio().State()),
      bands_(bands),
      freqList_(freqList),
      buttons_(buttons),
      utc_(utc),
      rig_(radio) {}

// The settings hold MHz and the page works in Hz: a lower limit of 0.005 MHz goes out as 5000.
WebLimits WebControl::Limits() const {
    WebLimits limits;
    limits.minHz = cfg_.MinFreq * kHzPerMHz;
    limits.maxHz = cfg_.MaxFreq * kHzPerMHz;
    limits.bandCount = UsableBandCount(bands_);
    return limits;
}

bool WebControl::Apply(const WebCommand& c) {
    using Kind = WebCommand::Kind;
    switch (c.kind) {
    case Kind::Tune: return rig_.SetFrequencyHz(c.value);
    case Kind::Step:
    case Kind::Digit: {
        // As the wheel over the knob or a digit: the steps at once, one tuning command.
        const int32_t unit = c.kind == Kind::Step ? rx_.CurStepHz : Tables::DigitPlaceValues[c.place];
        // The signed count is multiplied out first: -3 steps of 100 Hz make one move of -300 Hz.
        // For a digit, c.place must already be a valid index into DigitPlaceValues.
        return radio_.StepBy(c.value * unit);
    }
    case Kind::Mode: return radio_.SetMode(c.text);
    // The page names a filter by its width, not by the receiver's number; StateJson converts the
    // other way with FilterWidthOf.
    case Kind::Filter: return radio_.SetFilter(FilterNumberForWidth(static_cast<int16_t>(c.value)));
    case Kind::Agc: return radio_.SetAgc(c.value);
    case Kind::StepSize: return rig_.SetTuningStepHz(c.value);
    case Kind::Volume: return rig_.SetAfLevel(c.level);
    case Kind::Squelch: return rig_.SetSquelchLevel(c.level);
    case Kind::Band: {
        // Bands count from 1, so 0 is refused as well as anything above the usable count.
        if (c.value < 1 || c.value > UsableBandCount(bands_)) return false;
        TuneToBand(radio_, PlanBandTune(bands_.Bands[c.value], BandTuneToFor(cfg_.WhichTuneTo), cfg_));
        return true;
    }
    // Enter answers with the reason for a refusal, so an empty text means success.
    case Kind::Entry: return Enter(c.text).isEmpty();
    case Kind::Station:
        // Calling an unset std::function would throw, hence the first test. The second refuses a
        // number that is not an entry of the list as it is now.
        if (!tuneToEntry || !freqList_.IsEntry(c.value)) return false;
        tuneToEntry(c.value);
        return true;
    case Kind::Memory: {
        // As its function key: an empty button leaves the receiver as it is.
        const auto entry = RecallButtonByKey(buttons_, CurrentBank(), c.value);
        // c.value is the button number from 1, as ButtonsJson sends it. With nothing stored, the
        // && stops before the radio is touched and the command counts as refused.
        return entry && radio_.StringToVFO(*entry);
    }
    case Kind::AudioTap: {
        // As a click on the program's own waterfall: the signal heard there on its beat note
        // (CW) or at zero beat.
        const double f = RetuneForAudio(rx_, c.value);
        // RetuneForAudio works out the new frequency in MHz from the receiver's state and the
        // tapped audio frequency; the rig call wants Hz.
        return rig_.SetFrequencyHz(f * kHzPerMHz);
    }
    default: return false;
    }
}

// Keeps a stored bank number outside 0 to 7 from leading to a missing bank: 9 becomes 7 and -1
// becomes 0.
int WebControl::CurrentBank() const { return std::clamp<int>(cfg_.BankNumber, 0, 7); }

// Tunes only when ReadWebEntry yields a frequency, and passes its refusal text back unchanged.
QString WebControl::Enter(const QString& text) {
    const WebEntry entry = ReadWebEntry(text, cfg_);
    if (entry.mhz) TuneToKeypadEntry(radio_, *entry.mhz);
    return entry.refusal;
}

QByteArray WebControl::StateJson() const {
    const auto& rx = rx_;
    // The divisor for the needle, the squelch mark and the decibels. When it is not positive, the
    // first two become 0 and the last null. With a full scale of 200, an averaged reading of 50
    // puts the needle at 2.5.
    const double full = rig_.MeterFullScale();
    // The strength network clients read too: from every reading, whatever the panel's needles show.
    const double needle = full > 0 ? std::clamp(kNeedleTop * rig_.AveragedReading() / full, 0.0, kNeedleTop) : 0;
    // Where the squelch opens, on the needle's scale: the squelch compares raw readings with it.
    const double squelchMark = full > 0 ? std::clamp(kNeedleTop * audio_.SquelchKnob / full, 0.0, kNeedleTop) : 0;
    // The strength below the meter's full scale; nothing while there is no reading to tell.
    const std::optional<double> mean = radio_.Link().Strength().Mean();
    // This is 20 times the logarithm, rounded to one decimal: a mean of half the full scale gives
    // -60.2, rounded to -60, sent as -6. A mean of zero has no logarithm, so it is sent as null,
    // which the page can tell from 0, the value at full scale.
    const QJsonValue db = full > 0 && mean && *mean > 0 ? QJsonValue(std::round(200 * std::log10(*mean / full)) / 10)
                                                        : QJsonValue(QJsonValue::Null);
    // Rounding keeps tiny changes out of the text, which callers compare as a whole: needle
    // readings of 3.141 and 3.142 both go out as 3.14. Volume and squelch keep three decimals.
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
        {QStringLiteral("muted"), audio_.Muted},
        {QStringLiteral("squelchOpen"), audio_.SquelchOpen},
        {QStringLiteral("squelchMark"), std::round(squelchMark * 100) / 100},
        {QStringLiteral("db"), db},
        {QStringLiteral("band"), BandLabelFor(bands_, rx.CurFreqMHz)},
        {QStringLiteral("station"), stationAt ? stationAt(rx.CurFreqMHz) : QString()},
        // Whether the port is open, for pages that read only that; the presence says more.
        {QStringLiteral("link"), radio_.Link().LinkUp()},
        {QStringLiteral("presence"), QLatin1String(PresenceName(radio_.Link().CurrentPresence()))},
    };
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

QByteArray WebControl::BandsJson() const {
    QJsonArray bands;
    const int count = UsableBandCount(bands_);
    // As the panel's band label names a band, so that "40m Ham" and "31m BC" tell themselves
    // apart; the parts of one band (its CW and phone ends) by their mode as well.
    std::vector<QString> labels(static_cast<size_t>(count) + 1);
    std::map<QString, int> uses;
    // A first pass over all the bands, because a label can only be known to repeat once every one
    // is counted. The assignment stores the label and also serves as the key; slot 0 stays unused.
    for (int i = 1; i <= count; ++i) ++uses[labels[static_cast<size_t>(i)] = BandLabelOf(bands_.Bands[i]).trimmed()];
    for (int i = 1; i <= count; ++i) {
        const BandRecord& b = bands_.Bands[i];
        QString& label = labels[static_cast<size_t>(i)];
        const QString mode = BandModeName(b.Desc);
        // The count is looked up before the label changes, so it is still found under the plain
        // text. If two bands are labelled "40m Ham", one with the mode CW becomes "40m Ham CW"; a
        // band without a mode name keeps the plain label.
        if (uses[label] > 1 && !mode.isEmpty()) label += u' ' + mode;
        bands.append(QJsonObject{{QStringLiteral("n"), i},
                                 {QStringLiteral("name"), b.Name.trimmed()},
                                 {QStringLiteral("label"), label},
                                 {QStringLiteral("low"), b.Low},
                                 {QStringLiteral("high"), b.High}});
    }
    QJsonArray filters, steps;
    for (const int w : Tables::FilterWidths) filters.append(w);
    // StepValues and StepLabels are read by the same index, so they must stay equal in length and
    // order.
    for (std::size_t i = 0; i < Tables::StepValues.size(); ++i)
        steps.append(QJsonObject{{QStringLiteral("hz"), Tables::StepValues[i]},
                                 {QStringLiteral("label"), QString::fromLatin1(Tables::StepLabels[i]).trimmed()}});
    return QJsonDocument(QJsonObject{{QStringLiteral("t"), QStringLiteral("tables")},
                                     {QStringLiteral("bands"), bands},
                                     {QStringLiteral("filters"), filters},
                                     {QStringLiteral("steps"), steps},
                                     {QStringLiteral("minHz"), cfg_.MinFreq * kHzPerMHz},
                                     {QStringLiteral("maxHz"), cfg_.MaxFreq * kHzPerMHz}})
        .toJson(QJsonDocument::Compact);
}

QByteArray WebControl::OnAirJson(int band) const {
    const FrequencyList& list = freqList_;
    // A number outside the table is not an error: it is treated like 0 and gives the stations of
    // all bands.
    const bool inBand = band >= 1 && band <= UsableBandCount(bands_);
    // Element 0 only gives the reference something to bind to; edges is read just when inBand is
    // true.
    const BandRecord& edges = bands_.Bands[inBand ? static_cast<size_t>(band) : 0];
    MemListFilter filter;
    filter.onAirOnly = true;
    filter.now = utc_.UtcHHMM;
    filter.weekday = utc_.UtcWeekday;
    QList<int> entries = FillMemList(list, filter).entryNumbers;
    if (inBand)
        entries.removeIf([&](int n) {
            const double f = list.MemArray[n].Frequency;
            // Both edges belong to the band: with a high edge of 7.3, a station on exactly 7.3
            // stays.
            return f < edges.Low || f > edges.High;
        });
    // Stable, so stations sharing a frequency keep the order FillMemList gave them. Sorting comes
    // before the cut below, which therefore drops the highest frequencies.
    std::stable_sort(entries.begin(), entries.end(),
                     [&list](int a, int b) { return list.MemArray[a].Frequency < list.MemArray[b].Frequency; });
    QJsonArray stations;
    for (const int n : entries) {
        // Limits only what is sent. With 450 matches the page gets 400 stations and a total of
        // 450, because total is taken from entries.
        if (stations.size() >= kMaxOnAir) break;
        const MemEntry& e = list.MemArray[n];
        // n is the entry's number in the frequency list, not its place in this reply; a Station
        // command sends it back.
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
    const auto captions = BankCaptions(buttons_, bank, cfg_.KHZ);
    QJsonArray buttons;
    // Captions are indexed from 0 but buttons are numbered from 1. "set" makes the same lookup as
    // a Memory command, so it is false just where that command would find nothing.
    for (int i = 0; i < kButtonsPerBank; ++i)
        buttons.append(QJsonObject{{QStringLiteral("n"), i + 1},
                                   {QStringLiteral("caption"), captions[static_cast<size_t>(i)].trimmed()},
                                   {QStringLiteral("set"), RecallButtonByKey(buttons_, bank, i + 1).has_value()}});
    // The bank goes out counted from 1, so the page sees 1 to 8.
    return QJsonDocument(QJsonObject{{QStringLiteral("t"), QStringLiteral("buttons")},
                                     {QStringLiteral("bank"), bank + 1},
                                     {QStringLiteral("buttons"), buttons}})
        .toJson(QJsonDocument::Compact);
}

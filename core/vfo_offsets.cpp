/*
 * Switches the receiver between stored VFO states and applies data and calibration offsets. The
 * VFO methods hand a stored string to StringToVFO. The offset methods write the shared receiver
 * state first and retune afterwards, because the tuning call is what brings a new offset into
 * force.
 */
#include "core/vfo_offsets.h"

#include "core/commands.h"

#include "core/tables.h"
#include "core/text_format.h"

VfoOffsets::VfoOffsets(Radio& radio) : radio_(radio), ctx_(radio.ctx()) {}

// ---- VFO A/B ----

void VfoOffsets::ToggleVfo() {
    auto& rx = ctx_.rx;
    rx.CurVfo = rx.CurVfo == 0 ? 1 : 0;
    view_->ShowVfoCaption(VfoCaption(rx.CurVfo));
    view_->MarkMemoryButton(0);
    const QString& s = rx.VfoStrings[rx.CurVfo];
    // An empty string means nothing is stored for this VFO: caption and CurVfo have changed, but
    // the receiver stays where it is.
    if (!s.isEmpty()) radio_.StringToVFO(s);
}

void VfoOffsets::SwapVfo(int item) {
    auto& v = ctx_.rx.VfoStrings;
    switch (item) {
    case 0:
        v[1] = v[0];
        radio_.StringToVFO(v[1]);
        break;
    case 1:
        v[0] = v[1];
        radio_.StringToVFO(v[0]);
        break;
    case 2:
        std::swap(v[0], v[1]);
        // After the exchange the receiver follows the VFO in use: with B current it takes v[1],
        // which held A's state before. CurVfo itself does not change.
        radio_.StringToVFO(v[ctx_.rx.CurVfo == 1 ? 1 : 0]);
        break;
    default: break;
    }
}

// ---- Data modes ----

void VfoOffsets::OpenDataModes() {
    view_->ShowDataOption(-1);
    const int index = ctx_.rx.DataModeIndex;
    // kNoDataMode is 10, outside the eight rows, so no option is selected or applied then.
    if (index >= 0 && index < static_cast<int>(DataModes.size())) {
        view_->ShowDataOption(index);
        ChooseDataMode(index);  // showing the choice again acts as choosing it
    }
    // Must come last, since ChooseDataMode closes the panel when it is done.
    view_->ShowDataModes(true);
}

void VfoOffsets::ChooseDataMode(int option) {
    auto& rx = ctx_.rx;
    if (option == kDataOptionNone) {
        radio_.Audio().SendAudioLevels(0);
        // Zeroed before TuneReceiver so that the retune already goes without the offset; the audio
        // levels are switched around it.
        rx.DataOffset = 0;
        view_->ShowDataButtonActive(false);
        view_->ShowDataModes(false);
        radio_.TuneReceiver(rx.CurFilterNumber, rx.ActiveBFO, rx.CurFreqMHz);
        radio_.StoreVfoState();
        rx.DataModeIndex = kNoDataMode;
        radio_.Audio().SendAudioLevels(1);
        view_->ShowOffsetLabel(QString());
        return;
    }
    if (option < 0 || option >= static_cast<int>(DataModes.size())) return;
    // Option 3, for example, gives an offset of -2210 Hz, mode USB and filter 14.
    const DataModeRow& row = DataModes[option];

    radio_.Audio().SendAudioLevels(0);
    rx.DataOffset = row.offsetHz;
    radio_.GetSetModeData(QString::fromLatin1(row.mode));
    view_->ShowDataButtonActive(true);
    radio_.FixAGC(3);

    // The mute is already on, and the filter list's handler would mute, retune and restore a
    // second time: the filter goes once, the retune inside the one mute, the audio back once.
    rx.CurFilterNumber = static_cast<int16_t>(row.filterNumber);
    radio_.ApplyFilterOnce();
    radio_.TuneReceiver(rx.CurFilterNumber, rx.ActiveBFO, rx.CurFreqMHz);
    radio_.StoreVfoState();

    view_->ShowDataModes(false);
    rx.DataModeIndex = option;
    radio_.Audio().SendAudioLevels(1);
    view_->ShowOffsetLabel(QStringLiteral("+Off ") + PlainNumber(rx.DataOffset));
}

void VfoOffsets::ClearDataOffset() {
    auto& rx = ctx_.rx;
    view_->ShowOffsetLabel(QString());
    rx.DataOffset = 0;
    // Without this, OpenDataModes would apply the old mode and bring its offset back.
    rx.DataModeIndex = kNoDataMode;
    view_->ShowDataButtonActive(false);
    radio_.TuneTo(rx.CurFreqMHz);
}

// ---- Calibration offset ----

void VfoOffsets::OffsetMenuChosen(int item) {
    auto& rx = ctx_.rx;
    const auto& cfg = ctx_.cfg;
    if (item == 1) {
        rx.UseAutoOffset = true;
    } else if (item == 2) {
        rx.FixedOffset = RoundToInt16(cfg.Offset2);
        rx.UseAutoOffset = false;
    } else if (item == 3) {
        rx.FixedOffset = RoundToInt16(cfg.Offset3);
        rx.UseAutoOffset = false;
    } else {
        // An unknown item leaves before the retune, with nothing changed.
        return;
    }
    // Called after the offset fields are written, because it retunes with them.
    SetUpOffsetMenu(item);
}

std::array<QString, 3> VfoOffsets::OffsetMenuCaptions(double offset2, double offset3) {
    return {QStringLiteral("Auto [Def]"), PlainNumber(offset2) + QStringLiteral(" Hz"),
            PlainNumber(offset3) + QStringLiteral(" Hz")};
}

void VfoOffsets::SetUpOffsetMenu(int item) {
    const auto& cfg = ctx_.cfg;
    // An item outside 1 to 3 shows no check mark, but the retune below still happens.
    view_->ShowOffsetMenu(item >= 1 && item <= 3 ? item : 0, OffsetMenuCaptions(cfg.Offset2, cfg.Offset3));
    radio_.TuneTo(ctx_.rx.CurFreqMHz);
}

#pragma once
// The scanner's hold on the program's receiver: channels tuned through the receiver
// procedures, readings asked through the link, and the notifier's readings and frequency
// changes handed to the engine.

#include "core/radio.h"
#include "memories/button_memories.h"
#include "scanner/scan_engine.h"

#include <functional>
#include <utility>

class RadioScanReceiver : public ScanReceiver {
public:
    // The link tells and is told who holds the receiver's readings; the memories are the scan's
    // channels.
    RadioScanReceiver(Radio& radio, const ButtonMemories& buttons) : radio_(radio), buttons_(buttons) {}

    // Feeds the engine from the receiver's notifier for as long as the engine lives.
    void Attach(ScanEngine& engine);

    // A list entry is tuned as a click on its line does; the list lives in the window.
    std::function<void(int entry)> tuneListEntry;
    // The wave recorder: start with the default name (the file), and stop.
    std::function<QString()> startRecording;
    std::function<void()> stopRecording;

    void Tune(const ScanChannel& channel) override;
    void RequestReading() override;
    void GiveUpReading() override { radio_.Link().GiveUp(std::exchange(asked_, 0)); }
    double SquelchLevel() const override { return radio_.Audio().State().SquelchKnob; }
    QString Refusal() const override;
    void Begin() override;
    void End() override;
    QString StartRecording() override { return startRecording ? startRecording() : QString(); }
    void StopRecording() override {
        if (stopRecording) stopRecording();
    }

private:
    void TuneRange(const ScanChannel& channel);

    Radio& radio_;
    const ButtonMemories& buttons_;
    quint64 asked_ = 0;  // the request whose answer is the current channel's reading
};

#pragma once
// The band scope's hold on the program's receiver link and a timer on Qt's event loop.

#include "core/radio.h"
#include "scope/scope_sweep.h"

#include <QTimer>

class QtScopeTimer : public ScopeTimer {
public:
    QtScopeTimer();
    void Start(int ms) override;
    void Stop() override;

private:
    QTimer timer_;
};

// Sends through the Radio and hands every reply the link parses to the sweep, for as long as
// it lives (it takes the port's receive handler over and gives it back).
class RadioScopeReceiver : public ScopeReceiver {
public:
    RadioScopeReceiver(Radio& radio, SerialPort& port);
    ~RadioScopeReceiver() override;
    RadioScopeReceiver(const RadioScopeReceiver&) = delete;
    RadioScopeReceiver& operator=(const RadioScopeReceiver&) = delete;

    // Where parsed readings go (a reading of 0 included).
    std::function<void(int32_t)> onReading;
    // The window's part of the restore (main window step list or compact indicators).
    std::function<void()> showRestoredState;

    void SendCommand(const QByteArray& command) override { radio_.SendCommand(command); }
    void TuneReceiver(int filterNumber, int beatHz, double freqMHz) override {
        radio_.TuneReceiver(filterNumber, beatHz, freqMHz);
    }
    void RequestReading() override { radio_.SendCommand("X"); }
    void SetMode(const QString& name) override { radio_.SetMode(name); }
    void SetPBTSign(const QString& name) override { radio_.SetPBTSign(name); }
    void SetAGC(int agc) override { radio_.SetAGC(agc); }
    void SendAudioLevels(int which) override { radio_.SendAudioLevels(which); }
    void DiscardBuffers() override;
    void DiscardInput() override;
    void Pause(int seconds, std::function<void()> next) override { radio_.pauser().Pause(seconds, std::move(next)); }
    void ShowRestoredState() override {
        if (showRestoredState) showRestoredState();
    }
    void StoreVfoState() override { radio_.StoreVfoState(); }

private:
    void Received(const QByteArray& chunk);

    Radio& radio_;
    SerialPort& port_;
    std::function<void(const QByteArray&)> chained_;
};

#pragma once
// A sweep on a receiver that writes down what it is asked, a timer fired by hand and a
// view that keeps what was drawn.

#include "scope/scope_sweep.h"
#include "settings/settings.h"
#include "support/sweep_steps.h"
#include "support/test_stores.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <map>
#include <optional>

// The sweep's hold on the receiver, written down in the receiver's terms: each take-over, step
// and put-back ends in one tune ("N"); the put-back shows as "Restored".
struct LoggingReceiver : ScopeReceiver {
    void TakeOver(double centreMHz, std::optional<int> filterNumber, bool forceAm, bool mute) override {
        if (mute) log << QStringLiteral("Audio 0");
        if (filterNumber && rx) rx->CurFilterNumber = static_cast<int16_t>(*filterNumber);
        const int filter = filterNumber ? *filterNumber : rx ? rx->CurFilterNumber : 0;
        log << QStringLiteral("W %1").arg(filter) << QStringLiteral("G3");
        if (forceAm && rx && rx->CurModeName != u"AM") {
            log << QStringLiteral("M AM");
            rx->CurModeName = QStringLiteral("AM");
            rx->PBTValue = 0;
        }
        Tune(filter, centreMHz);
    }
    void TuneStep(double f) override { Tune(lastFilter, f); }
    void PutBack(double f, const ReceiverSetting& saved) override {
        log << QStringLiteral("Restored");
        putBack = saved;
        if (rx) {
            rx->CurModeName = saved.Mode;
            rx->CurFilterNumber = saved.FilterNumber;
            rx->CurAGC = saved.AGC;
            rx->CurStepHz = saved.StepHz;
            rx->PBTValue = saved.PBShift;
        }
        Tune(saved.FilterNumber, f);
    }
    void SweepsEnded() override {
        polling = true;
        log << QStringLiteral("Audio 1");
    }
    void RequestReading() override { log << QStringLiteral("X"); }
    void GiveUpReading() override { ++givenUp; }
    void DiscardBuffers() override { log << QStringLiteral("DiscardBuffers"); }
    void DiscardInput() override { ++inputDiscards; }
    void Pause(int seconds, std::function<void()> next) override {
        log << QStringLiteral("Pause %1").arg(seconds);
        pending = std::move(next);
    }
    void HoldMeterPoll(bool hold) override { polling = !hold; }
    bool TakeReadings() override {
        if (scanning) return false;
        holding = true;
        return true;
    }
    void ReleaseReadings() override { holding = false; }
    bool polling = false;   // the sweep let the heartbeat's poll go (false until it says)
    bool holding = false;   // the sweep holds the readings
    bool scanning = false;  // a scan holds them: the sweep's take is refused

    // Ends the pause that the sweep waits in.
    void EndPause() {
        auto next = std::move(pending);
        pending = nullptr;
        if (next) next();
    }
    QStringList Take() {
        QStringList l = log;
        log.clear();
        return l;
    }

    QStringList log;
    std::function<void()> pending;
    int inputDiscards = 0;
    int givenUp = 0;
    int lastFilter = -1;
    double* freqMHz = nullptr;    // the receiver state's frequency, as the sweep holds it
    ReceiverState* rx = nullptr;  // the state the sweep's other takes go to
    int lastTunePbt = 0;
    std::optional<ReceiverSetting> putBack;  // the latest put-back's setting

private:
    void Tune(int filterNumber, double f) {
        if (freqMHz) *freqMHz = f;
        log << QStringLiteral("N %1").arg(f, 0, 'f', 6);
        lastFilter = filterNumber;
        if (rx) lastTunePbt = rx->PBTValue;
    }
};

struct ManualTimer : ScopeTimer {
    void Start(int ms) override {
        running = true;
        interval = ms;
        ++starts;
    }
    void Stop() override { running = false; }
    void Fire() {
        ASSERT_TRUE(running);
        running = false;
        onTimeout();
    }
    bool running = false;
    int interval = 0;
    int starts = 0;
};

struct RecordingView : ScopeSweepView {
    void ShowSweeping(bool on) override { sweeping = on; }
    void ShowGainEnabled(bool on) override { gainEnabled = on; }
    void ShowFilter(int width) override { filterShown = width; }
    void ShowStep(double f) override { lastStep = f; }
    void DrawPoint(int i, int16_t v) override { points[i] = v; }
    void ShowNoAnswer(int n) override { noAnswer = n; }
    void ShowStopped(const QString& why) override { stopped = why; }

    bool sweeping = false;
    bool gainEnabled = false;
    int filterShown = -1;
    double lastStep = 0;
    std::map<int, int16_t> points;
    int noAnswer = 0;
    QString stopped;
};

struct ScopeFixture : ::testing::Test {
    ScopeFixture() {
        ParseFilterProfiles(ctx.cfg);  // the stored defaults
        receiver.freqMHz = &rx.CurFreqMHz;
        receiver.rx = &rx;
        rx.CurFreqMHz = 10;
        ctx.cfg.LastSweep = 0.5;
        OpenScopeState(state, rx, ctx.cfg);
        SetupFreqs(state, rx.CurFreqMHz, ctx.cfg);
    }
    // Starts a sweep and lets its settling pause pass.
    void StartSweep() {
        sweep.Start();
        receiver.EndPause();
    }
    // Answers every step with reading(i) until the sweep is over.
    void AnswerAll(const std::function<int32_t(int)>& reading) {
        for (int guard = 0; sweep.Running() && guard < 1000; ++guard)
            sweep.OnReading(reading(SweepStepAt(state, rx.CurFreqMHz)));
    }

    TestStores ctx;
    // The receiver state the sweep reads; the logging receiver's takes write it.
    ReceiverState rx;
    ScopeState state;
    LoggingReceiver receiver;
    ManualTimer timer;
    RecordingView view;
    ScopeSweep sweep{ctx.cfg, rx, state, receiver, timer, view};
};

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

// Sends through the Radio and hands the sweep the answers to its own requests, for as long as
// it lives: a reply to the meter's poll, or to a step given up, is nobody's step.
class RadioScopeReceiver : public ScopeReceiver {
public:
    // Everything goes through the link's one queue.
    explicit RadioScopeReceiver(Radio& radio);
    ~RadioScopeReceiver() override;
    RadioScopeReceiver(const RadioScopeReceiver&) = delete;
    RadioScopeReceiver& operator=(const RadioScopeReceiver&) = delete;

    // The sweep gets the answers to its requests and ends when the receiver is lost.
    void Attach(ScopeSweep& sweep);
    // Where the answer to the latest request goes (a reading of 0 included).
    std::function<void(int32_t)> onReading;
    // The receiver stopped answering, went away or restarted: why the sweep must end.
    std::function<void(const QString& why)> onLost;

    void TakeOver(double centreMHz, std::optional<int> filterNumber, bool forceAm, bool mute) override {
        radio_.BeginSweep(centreMHz, filterNumber, forceAm, mute);
    }
    void TuneStep(double freqMHz) override { radio_.SweepTo(freqMHz); }
    void PutBack(double freqMHz, const ReceiverSetting& saved) override {
        radio_.PutBackAfterSweep(freqMHz, saved, miniStandsIn && miniStandsIn());
    }
    void SweepsEnded() override { radio_.EndSweeps(); }
    void RequestReading() override { asked_ = radio_.Link().RequestReading(Asker::Scope); }
    void GiveUpReading() override { radio_.Link().GiveUp(std::exchange(asked_, 0)); }
    void DiscardBuffers() override;
    void DiscardInput() override;
    // The settling wait is for the line to carry what it holds and for the answers in flight,
    // with the whole seconds as its bound.
    void Pause(int seconds, std::function<void()> next) override {
        radio_.Link().WhenQuiet(seconds * 1000, std::move(next));
    }
    void HoldMeterPoll(bool hold) override { radio_.Link().HoldMeterPoll(ReadingsHolder::Sweep, hold); }
    bool TakeReadings() override { return radio_.Link().TakeReadings(ReadingsHolder::Sweep); }
    void ReleaseReadings() override { radio_.Link().ReleaseReadings(ReadingsHolder::Sweep); }
    // Whether the Mini window stands in for the panel, as its owner tells (never, unless
    // handed): its own step is then left as it is.
    std::function<bool()> miniStandsIn;
    QString Refusal() const override { return PresenceProblem(radio_.Link().CurrentPresence()); }

private:
    Radio& radio_;
    quint64 asked_ = 0;
    QMetaObject::Connection answers_, presence_, announced_;
};
